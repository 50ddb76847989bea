/*
 * Turns a fixed timetable of taps into pointer events queued on the headless backend.
 * ScriptPointer expects one call a frame: it looks one frame ahead, picks the entry due then, and
 * carries its point from design units through engine and world units to the screen. Frames are
 * matched exactly, so a frame without a call loses the tap that was due next.
 */
#include "app/DemoTaps.h"

#include <cstdint>
#include <optional>
#include <string>

#include "content/LevelSelectTemplates.h"
#include "core/display/CoordinateSystem.h"
#include "engine/base/Clock.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "services/LevelConfig.h"

namespace {

using content::LevelSelectTemplates;

enum class Target { NextArrow, PrevArrow, CurrentLevel };

struct Tap {
    std::int64_t frame;
    Target target;
    const char* name;
};

// Each after the slide before it has ended (a page turn takes 0.5 s, 30 frames).
constexpr Tap kTaps[] = {{90, Target::NextArrow, "the next arrow"},
                         {150, Target::PrevArrow, "the previous arrow"},
                         {220, Target::CurrentLevel, "the current level's thumbnail"}};
// Frames between press and release: the tap of frame 90 is let go at frame 93.
constexpr std::int64_t kHoldFrames = 3;

std::optional<engine::Vec2> DesignPoint(Target target) {
    switch (target) {
        case Target::NextArrow:
            return LevelSelectTemplates::kNextArrow;
        case Target::PrevArrow:
            return LevelSelectTemplates::kPrevArrow;
        case Target::CurrentLevel:
            // Read when the tap falls due, so it follows whichever level is current by then.
            return LevelSelectTemplates::LevelPoint(LevelConfig::current_level);
    }
    return std::nullopt;
}

}  // namespace

void DemoTaps::ScriptPointer(engine::Scene& scene, engine::HeadlessBackend& backend) {
    using Norvane::Core::Display::CoordinateSystem;
    const std::int64_t next = scene.clock().frameCount() + 1;
    const engine::Camera* camera = scene.mainCamera();
    if (camera == nullptr) {
        return;
    }
    for (const Tap& tap : kTaps) {
        // Empty both when the tap is not due in the next frame and when its target has no point;
        // either way it is passed over.
        const std::optional<engine::Vec2> point = tap.frame == next ? DesignPoint(tap.target) : std::nullopt;
        if (!point) {
            continue;
        }
        const engine::Vec3 world{
            CoordinateSystem::FlashXToEngineX(point->x) / engine::DesignSpace::kUnitsPerWorldUnit,
            CoordinateSystem::FlashYToEngineY(point->y) / engine::DesignSpace::kUnitsPerWorldUnit, 0};
        engine::Log::Info("demo: frame " + std::to_string(next) + ", a tap on " + tap.name);
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        backend.QueuePointerAt(next, {engine::PointerEvent::Type::Down, screen.x, screen.y});
        backend.QueuePointerAt(next + kHoldFrames, {engine::PointerEvent::Type::Up, screen.x, screen.y});
    }
}
