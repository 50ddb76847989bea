// Buttons: the pressed look on the picture clip and alpha, and the wait after each release.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display/MovieClip.h"
#include "core/display/SimpleButton.h"
#include "core/events/MouseEvent.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/DisplayWorld.h"

namespace {

using coretest::DisplayWorld;
using Norvane::Core::Display::MovieClip;
using Norvane::Core::Display::SimpleButton;
using Norvane::Core::Events::MouseEvent;

class SimpleButtonTest : public ::testing::Test {
  protected:
    SimpleButtonTest() {
        display.stage.addChild(&button);
        button.SetFlashPostion(100, 100);
        picture.node().AddComponent<engine::SpriteRenderer>();
        button._button_display = &picture;
        button._button_movie_col = 3;
        button.addEventListener(MouseEvent::MOUSE_DOWN, heard.handler());
        button.addEventListener(MouseEvent::MOUSE_UP, heard.handler());
        display.world.Frames(1);  // the button starts
    }

    DisplayWorld display;
    SimpleButton& button = display.MakeTouchable<SimpleButton>("button");
    MovieClip& picture = display.Make<MovieClip>("picture", &button.node());
    coretest::EventLog heard;
};

TEST_F(SimpleButtonTest, PressedLookAndRelease) {
    EXPECT_EQ(button.buttontype(), SimpleButton::ButtonType::simple);
    display.world.Press(100, 100);
    display.world.Frames(1);
    EXPECT_EQ(picture.currentFrame(), SimpleButton::_button_downframe);
    EXPECT_FLOAT_EQ(button.alpha(), 0.95f);
    display.world.Frames(1);  // held: the over frame
    EXPECT_EQ(picture.currentFrame(), SimpleButton::_button_overframe);
    display.world.Release(100, 100);
    display.world.Frames(1);
    EXPECT_EQ(picture.currentFrame(), SimpleButton::_button_upframe);
    EXPECT_FLOAT_EQ(button.alpha(), 1);
    EXPECT_FALSE(button.mouseEnabled());
}

TEST_F(SimpleButtonTest, OneTapCannotTriggerTwice) {
    display.Tap(100, 100);
    display.Tap(100, 100);  // within 0.3 s: the collider is off
    EXPECT_EQ(heard.lines, (std::vector<std::string>{":mousedown", ":mouseup"}));
    // The wait is 0.3 x 50 = 15 ticks, one per frame from the second frame after the release; two of
    // them passed during the second tap.
    display.world.Frames(12);
    EXPECT_FALSE(button.mouseEnabled());
    display.world.Frames(1);
    EXPECT_TRUE(button.mouseEnabled());
    display.Tap(100, 100);
    EXPECT_EQ(heard.lines.size(), 4u);
}

TEST_F(SimpleButtonTest, DisposingTakesThePictureAlong) {
    const engine::Ref<MovieClip> pictureRef(&picture);
    button.Dispose();
    EXPECT_TRUE(picture.deleted());
    display.world.Frames(1);
    EXPECT_FALSE(pictureRef);
}

}  // namespace
