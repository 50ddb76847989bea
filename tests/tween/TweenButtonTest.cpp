// The button that slides 10 design units down while pressed and back when released.

#include <gtest/gtest.h>

#include "tests/support/DisplayWorld.h"
#include "tween/TweenButton.h"
#include "tween/uTween.h"

namespace {

using coretest::DisplayWorld;
using Norvane::Core::uTween;
using Norvane::Core::Display::TweenButton;
using Type = TweenButton::TweenButtonType;

class TweenButtonTest : public ::testing::Test {
  protected:
    TweenButtonTest() {
        display.stage.addChild(&button);
        button.SetFlashPostion(100, 100);
        display.world.Frames(1);  // the button starts and takes its rest y
    }

    void Press() {
        display.world.Press(100, 100);
        display.world.Frames(1);
    }
    void Release() {
        display.world.Release(100, 100);
        display.world.Frames(1);
    }
    // Long enough for a 0.2 s slide and for the button's wait after a release.
    void Settle() { display.world.Frames(20); }

    DisplayWorld display;
    TweenButton& button = display.MakeTouchable<TweenButton>("button");
};

TEST_F(TweenButtonTest, SlidesDownWhilePressedAndBackWhenReleased) {
    Press();
    display.world.Frames(3);
    EXPECT_GT(button.y(), 100);
    EXPECT_LT(button.y(), 110);
    Settle();
    EXPECT_EQ(button.y(), 110);
    EXPECT_EQ(uTween::Count(), 0);
    Release();
    Settle();
    EXPECT_EQ(button.y(), 100);
    EXPECT_EQ(uTween::Count(), 0);
}

TEST_F(TweenButtonTest, AReleaseDuringTheSlideDownTurnsItBack) {
    Press();
    display.world.Frames(2);
    Release();
    display.world.Frames(1);
    EXPECT_EQ(uTween::Count(button), 1);  // the slide back replaced the slide down
    Settle();
    EXPECT_EQ(button.y(), 100);
}

TEST_F(TweenButtonTest, SlideTypesChangeOnlyWhileNotPressed) {
    Press();
    button.setTweenButtonUptype(Type::none);  // ignored: pressed
    Release();
    Settle();
    EXPECT_EQ(button.y(), 100);

    button.setTweenButtonUptype(Type::none);
    Press();
    Settle();
    Release();
    Settle();
    EXPECT_EQ(button.y(), 110);  // no slide back

    button.setTweenButtonDowntype(Type::none);
    button.setTweenButtonUptype(Type::MoveToFromTopToButton);
    Press();
    Settle();
    EXPECT_EQ(button.y(), 110);  // no slide down
    Release();
    Settle();
    EXPECT_EQ(button.y(), 100);
}

TEST_F(TweenButtonTest, DisposingStopsItsSlide) {
    Press();
    EXPECT_EQ(uTween::Count(), 1);
    button.Dispose();
    EXPECT_EQ(uTween::Count(), 0);
    const engine::Ref<TweenButton> gone(&button);
    display.world.Frames(3);
    EXPECT_FALSE(gone);
}

TEST_F(TweenButtonTest, ANodeDestroyedWhileSlidingTakesTheSlideAlong) {
    Press();
    EXPECT_EQ(uTween::Count(), 1);
    const engine::Ref<TweenButton> gone(&button);
    button.node().Destroy();
    display.world.Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(uTween::Count(), 0);
}

}  // namespace
