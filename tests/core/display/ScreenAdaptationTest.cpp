// Fitting the design area to screens of several shapes, and the post-render line hook.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/display/CoordinateSystem.h"
#include "core/display/FrameworkSettings.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameOutput.h"
#include "tests/support/DisplayWorld.h"

namespace {

using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Display::FrameworkSettings;
using Norvane::Core::Display::ScreenAdaptation;

// Fits the main camera to one screen size per table row and checks the numbers that come out of
// it. Each row sets the design size and the widest ratio, then the screen size, and then runs
// init(). The results are read from the camera and from static fields of ScreenAdaptation,
// CoordinateSystem and FrameworkSettings, so the inputs must be in place before init(). Two
// further tests drive the per-frame line hook through canDraw and curPage, and the debug log.
struct Screen {
    bool portrait;
    int width;
    int height;
    float orthographicSize;
    float aspect;
    float clipEngine;  // clip_engine_height in portrait, clip_engine_width in landscape
    float clipW;       // the clip sizes of the coordinate system afterwards
    float clipH;
    bool adaptionMain;
};

// The orientation and the size of the screen: Portrait720x1280.
std::string ScreenName(const Screen& s) {
    // googletest puts this into the test name, so it must be unique per row and hold only letters,
    // digits and underscores.
    return std::string(s.portrait ? "Portrait" : "Landscape") + std::to_string(s.width) + "x" +
           std::to_string(s.height);
}

// googletest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << ScreenName(s);
}

class ScreenAdaptationTest : public ::testing::TestWithParam<Screen> {
  protected:
    coretest::DisplayWorld display;
};

TEST_P(ScreenAdaptationTest, FitsTheCamera) {
    const Screen& s = GetParam();
    // The portrait rows set no design size and count on 480 x 800 being in place already.
    if (!s.portrait) {
        FrameworkSettings::ScreenMode = FrameworkSettings::LANDSCAPE;
        ScreenAdaptation::width = 800;
        ScreenAdaptation::height = 480;
        CoordinateSystem::Reinit(800, 480);
    }
    // Short side over long side: 1536 / 2048 = 0.75 lies above it and is held at 0.68, while 768 /
    // 1200 = 0.64 lies below.
    ScreenAdaptation::maxRatio = 0.68f;
    display.world.scene.SetScreenSize(s.width, s.height);
    engine::Camera& camera = *display.world.scene.mainCamera();
    auto& adaptation = camera.node().AddComponent<ScreenAdaptation>();
    adaptation.init();

    // In portrait the visible width stays at 4.8 units: at aspect 0.64 the half height is 4 x 0.6
    // / 0.64 = 3.75.
    EXPECT_NEAR(camera.orthographicSize(), s.orthographicSize, 1e-4);
    EXPECT_NEAR(camera.aspect(), s.aspect, 1e-4);
    const float clip =
        s.portrait ? ScreenAdaptation::clip_engine_height : ScreenAdaptation::clip_engine_width;
    const float flashClip =
        s.portrait ? ScreenAdaptation::clip_flash_height : ScreenAdaptation::clip_flash_width;
    EXPECT_NEAR(clip, s.clipEngine, 1e-5);
    EXPECT_NEAR(flashClip, s.clipEngine * 100, 1e-3);
    EXPECT_NEAR(CoordinateSystem::Flash_Clip_width, s.clipW, 1e-3);
    EXPECT_NEAR(CoordinateSystem::Flash_Clip_height, s.clipH, 1e-3);
    EXPECT_NEAR(CoordinateSystem::Engine_Clip_Height, s.clipH / 100, 1e-5);
    // In portrait the camera rises by the clip. With 0.25 the half height drops from 4 to 3.75 and
    // the centre goes up by 0.25, so the top edge stays at 4 and 50 of the 800 rows vanish at the
    // bottom. In landscape it stays centred.
    EXPECT_NEAR(camera.node().position().y, s.portrait ? s.clipEngine : 0, 1e-5);
    EXPECT_EQ(FrameworkSettings::AdaptionMain, s.adaptionMain);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenAdaptationTest,
                         ::testing::Values(
                             // As narrow as the design or narrower: only the aspect changes.
                             Screen{true, 720, 1280, 4, 0.6f, 0, 480, 800, false},
                             // Wider, below the widest undistorted ratio: rows cut off at the bottom.
                             Screen{true, 768, 1200, 3.75f, 0.64f, 0.25f, 480, 750, false},
                             // Wider than the widest ratio: shown at that ratio.
                             Screen{true, 1536, 2048, 3.5294118f, 0.68f, 0.4705882f, 480, 705.88235f, true},
                             // Landscape: columns cut off at both sides, the clip width truncated.
                             Screen{false, 1200, 768, 2.4f, 1.5625f, 0.25f, 750, 480, false},
                             Screen{false, 2048, 1536, 2.4f, 1.4705882f, 0.4705882f, 705, 480, true}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return ScreenName(info.param); });

TEST(ScreenAdaptationHookTest, CallsThePageOnlyWhenDrawingIsOn) {
    coretest::DisplayWorld display;
    engine::Camera& camera = *display.world.scene.mainCamera();
    camera.node().AddComponent<ScreenAdaptation>();
    auto& page = display.Make<coretest::TestPage>("page");
    display.world.Frames(1);
    // Drawing is on but no page has been assigned yet, so this frame must pass without a call.
    // Only the two frames with both set are counted.
    ScreenAdaptation::canDraw = true;
    display.world.Frames(1);
    ScreenAdaptation::curPage = &page;
    display.world.Frames(2);
    ScreenAdaptation::canDraw = false;
    display.world.Frames(1);
    EXPECT_EQ(page.drawn, 2);
}

TEST(ScreenAdaptationHookTest, DebugSwitchLogsTheAdvertisementFlag) {
    coretest::DisplayWorld display;
    FrameworkSettings::IsDebug = true;
    auto& adaptation = display.world.scene.mainCamera()->node().AddComponent<ScreenAdaptation>();
    adaptation.Adaptation();
    EXPECT_EQ(display.world.log.Texts(), std::vector<std::string>{"=======ShowMainAd====False"});
    EXPECT_EQ(adaptation.lineMaterial().shader(), "Lines/Colored Blended2");
    // Compares addresses: the second call must hand back the same material, not build another.
    EXPECT_EQ(&adaptation.lineMaterial(), &adaptation.lineMaterial());
}

}  // namespace
