#include "tests/support/DisplayWorld.h"

#include "core/display/CoordinateSystem.h"
#include "core/display/FrameworkSettings.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/input/BoxCollider.h"

namespace coretest {
namespace {

void ResetFrameworkStatics() {
    using namespace Norvane::Core::Display;
    FrameworkSettings::ScreenMode = FrameworkSettings::PORTRAIR;
    FrameworkSettings::IsDebug = false;
    FrameworkSettings::ShowMainAd = false;
    FrameworkSettings::AdaptionMain = false;
    CoordinateSystem::Engine_DesignWidth = CoordinateSystem::Engine_Clip_Width = 4.8f;
    CoordinateSystem::Engine_DesignHeight = CoordinateSystem::Engine_Clip_Height = 8;
    CoordinateSystem::Flash_DesignWidth = CoordinateSystem::Flash_Clip_width = 480;
    CoordinateSystem::Flash_DesignHeight = CoordinateSystem::Flash_Clip_height = 800;
    ScreenAdaptation::width = 480;
    ScreenAdaptation::height = 800;
    ScreenAdaptation::clip_engine_height = ScreenAdaptation::clip_flash_height = 0;
    ScreenAdaptation::clip_engine_width = ScreenAdaptation::clip_flash_width = 0;
    ScreenAdaptation::maxRatio = 0.75f;
    ScreenAdaptation::curPage = nullptr;
    ScreenAdaptation::canDraw = false;
}

}  // namespace

DisplayWorld::DisplayWorld(double frameDelta) : world(480, 800, frameDelta), stage(Make<TestStage>("Stage")) {
    ResetFrameworkStatics();
    world.AddCamera(4);
}

DisplayWorld::~DisplayWorld() {
    ResetFrameworkStatics();
}

void DisplayWorld::AddCollider(engine::Node& node, float size) {
    node.AddComponent<engine::BoxCollider>(engine::Vec2{size / 100, size / 100});
}

void DisplayWorld::Tap(float x, float y) {
    world.Press(x, y);
    world.Frames(1);
    world.Release(x, y);
    world.Frames(1);
}

}  // namespace coretest
