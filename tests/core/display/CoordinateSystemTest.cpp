// Design, centred and world coordinates in both screen modes.

#include <gtest/gtest.h>

#include "core/display/CoordinateSystem.h"
#include "core/display/FrameworkSettings.h"
#include "tests/support/DisplayWorld.h"

namespace {

using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::FrameworkSettings;

TEST(CoordinateSystemTest, PortraitConversions) {
    coretest::DisplayWorld display;  // resets the sizes to portrait
    // In portrait the design origin is the top left corner and the engine's is the centre, so x
    // becomes x - 240 and y becomes 400 - y, while z passes through. The result is still in design
    // units.
    EXPECT_EQ(CoordinateSystem::FlsahVerToEngine({240, 400, 5}), (engine::Vec3{0, 0, 5}));
    EXPECT_EQ(CoordinateSystem::FlsahVerToEngine({0, 0, 0}), (engine::Vec3{-240, 400, 0}));
    // This direction takes world units, 100 design units to one: x is 1 * 100 + 240 = 340 and y is
    // 400 - 1 * 100 = 300. Feeding it the result of FlsahVerToEngine would therefore not give the
    // first point back.
    EXPECT_EQ(CoordinateSystem::EngineVecToFlash({1, 1, 2}), (engine::Vec3{340, 300, 2}));
    EXPECT_FLOAT_EQ(CoordinateSystem::getRealPos(250), 2.5f);
    EXPECT_FLOAT_EQ(CoordinateSystem::RotationFlashToEngine(30), -30);

    auto& holder = display.Make<DisplayObject>("holder");
    // The parent decides the conversion. Under a plain object, or under null for y, only the sign
    // of y turns. Under the stage the centre is shifted as well: 10 - 240 = -230 and 400 - 20 =
    // 380.
    EXPECT_FLOAT_EQ(CoordinateSystem::FlashXToEngineX(&holder, 10), 10);
    EXPECT_FLOAT_EQ(CoordinateSystem::FlashYToEngineY(&holder, 20), -20);
    EXPECT_FLOAT_EQ(CoordinateSystem::FlashYToEngineY(nullptr, 20), -20);
    EXPECT_FLOAT_EQ(CoordinateSystem::EngineYToFlashY(nullptr, -20), 20);
    EXPECT_FLOAT_EQ(CoordinateSystem::FlashXToEngineX(&display.stage, 10), -230);
    EXPECT_FLOAT_EQ(CoordinateSystem::FlashYToEngineY(&display.stage, 20), 380);
    EXPECT_FLOAT_EQ(CoordinateSystem::EngineXToFlashX(&display.stage, -230), 10);
    EXPECT_FLOAT_EQ(CoordinateSystem::EngineYToFlashY(&display.stage, 380), 20);
}

TEST(CoordinateSystemTest, LandscapeUsesTheClipSizes) {
    coretest::DisplayWorld display;
    FrameworkSettings::ScreenMode = FrameworkSettings::LANDSCAPE;
    // Half of each size gives the new origin, -350 and 240, and the clip width is 700 / 100 = 7
    // world units. These values are static, so they outlast this test until they are set again.
    CoordinateSystem::Reinit(700, 480);
    EXPECT_FLOAT_EQ(CoordinateSystem::Engine_Clip_Width, 7);
    EXPECT_FLOAT_EQ(CoordinateSystem::FlashXToEngineX(0.0f), -350);
    EXPECT_FLOAT_EQ(CoordinateSystem::FlashYToEngineY(0.0f), 240);
}

}  // namespace
