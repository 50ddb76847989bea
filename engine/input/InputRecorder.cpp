#include "engine/input/InputRecorder.h"

#include "engine/base/Clock.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/AppLifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

InputAction InputRecorder::At(InputAction::Kind kind) const {
    InputAction action;
    // Input arrives before the frame it is for, numbered by the count of frames run so far.
    action.frame = scene_.clock().frameCount();
    action.kind = kind;
    return action;
}

void InputRecorder::Pointer(const PointerEvent& event) {
    using Kind = InputAction::Kind;
    InputAction action = At(event.type == PointerEvent::Type::Down ? Kind::Down
                            : event.type == PointerEvent::Type::Up ? Kind::Up
                                                                   : Kind::Move);
    const Camera* camera = scene_.mainCamera();
    if (camera == nullptr) {
        Log::Warning("input recorder: frame " + std::to_string(action.frame) +
                     ": no camera to place the pointer by; not recorded");
        return;
    }
    // The inverse of how a script places its points: world units about the origin, y up, to design units.
    const Vec3 world = camera->ScreenToWorldPoint({event.x, event.y, 0});
    action.x = world.x * DesignSpace::kUnitsPerWorldUnit + DesignSpace::kWidth / 2;
    action.y = DesignSpace::kHeight / 2 - world.y * DesignSpace::kUnitsPerWorldUnit;
    recording_.Add(action);
}

void InputRecorder::KeyPressed(Key key) {
    InputAction action = At(InputAction::Kind::Key);
    action.key = key;
    recording_.Add(action);
}

void InputRecorder::Window(InputAction::Kind kind) {
    recording_.Add(At(kind));
}

void InputRecorder::FrameStarted() {
    const Clock& clock = scene_.clock();
    const double seconds = clock.realDeltaSeconds();
    const auto& steps = recording_.steps();
    if (steps.empty() || steps.back().seconds != seconds) {
        recording_.AddStep({clock.frameCount() - 1, seconds});
    }
}

std::string InputRecorder::Text() const {
    // A run that quit ends on its quit line; one that ran out of frames says where it stopped.
    if (scene_.lifecycle().quitRequested()) {
        return recording_.Text();
    }
    InputScript ended = recording_;
    ended.End(scene_.clock().frameCount());
    return ended.Text();
}

}  // namespace engine
