/*
 * Sets up and clears the world that display tests run in. Run state and clip sizes are static and
 * outlive a test, so they are reset both on construction and on destruction.
 */
#include "tests/support/DisplayWorld.h"

#include "core/display/CoordinateSystem.h"
#include "core/display/FrameworkSettings.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/input/BoxCollider.h"
#include "pages/RunState.h"

namespace coretest {
namespace {

// The state of a fresh process, on a screen of the design's own 480 x 800 that clips nothing.
void StartFresh() {
    using namespace Norvane::Core::Display;
    RunState::Reset();
    CoordinateSystem::Engine_Clip_Width = CoordinateSystem::Engine_DesignWidth;
    CoordinateSystem::Engine_Clip_Height = CoordinateSystem::Engine_DesignHeight;
    CoordinateSystem::Flash_Clip_width = CoordinateSystem::Flash_DesignWidth;
    CoordinateSystem::Flash_Clip_height = CoordinateSystem::Flash_DesignHeight;
}

}  // namespace

DisplayWorld::DisplayWorld(double frameDelta) : world(480, 800, frameDelta), stage(Make<TestStage>("Stage")) {
    StartFresh();
    // Half the height of the view: 8 world units over 800 pixels.
    world.AddCamera(4);
}

DisplayWorld::~DisplayWorld() {
    StartFresh();
}

void DisplayWorld::AddCollider(engine::Node& node, float size) {
    // 100 design units make one world unit, so 40 becomes 0.4.
    node.AddComponent<engine::BoxCollider>(engine::Vec2{size / 100, size / 100});
}

void DisplayWorld::Tap(float x, float y) {
    world.Press(x, y);
    // Lets the press be handled in a frame of its own before the release.
    world.Frames(1);
    world.Release(x, y);
    world.Frames(1);
}

}  // namespace coretest
