/*
 * Checks how windows open, close, move and take their ids, using a window that records its
 * completions. A window is put on a page, given its animations and then started by Init;
 * HideWindow plays the closing one, and Dispose gives the id back. The tests advance simulated
 * time to just before and just after an animation's end to see when WindowsIn and WindowsOut
 * arrive. Ids and open windows are kept in static state of WindowsBase, so tests dispose windows
 * before checking the counts.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/display/FrameworkSettings.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/scene/Node.h"
#include "tests/pages/WindowWorld.h"
#include "tests/support/CaseName.h"

namespace pagestest {
namespace {

using AnimType = WindowsBase::AnimType;
using Norvane::Core::Display::ScreenAdaptation;

class WindowsBaseTest : public ::testing::Test {
  protected:
    // The animation types are set before Init because Init starts the opening animation. An id of
    // 0 asks for an automatic one.
    RecordingWindow& Open(AnimType in, AnimType out, int id = 0,
                          std::shared_ptr<engine::ParamMap> para = nullptr) {
        auto& window = w.Make<RecordingWindow>("Window");
        w.page.addChild(&window);
        window.setWinInAnimType(in);
        window.setWinOutAnimType(out);
        window.Init(id, para);
        return window;
    }
    RecordingWindow& OpenDefault() {
        return Open(AnimType::ScaleFrom_SmallToBig, AnimType::ScaleFrom_BigToSmall);
    }

    WindowWorld w;
};

TEST_F(WindowsBaseTest, ScalesInThenOutDeliveringTheirParameters) {
    RecordingWindow& window = Open(AnimType::ScaleFrom_SmallToBig, AnimType::ScaleFrom_BigToSmall, 0,
                                   engine::ParamMap::Make({{"ShowPara", "x"}}));
    // Opening ends between 0.3 and 0.45 s. Until then the scale is not yet 1 and WindowsIn has not
    // been called; afterwards WindowsIn has received the ShowPara text.
    w.Run(0.3f);
    EXPECT_TRUE(window.ins.empty());
    EXPECT_NE(window.node().localScale().x, 1);
    w.Run(0.15f);
    EXPECT_EQ(window.ins, std::vector<std::string>{"x"});
    EXPECT_FLOAT_EQ(window.node().localScale().x, 1);

    // Hiding without a parameter still completes, and WindowsOut receives an empty text. Closing
    // ends between 0.45 and 0.55 s.
    window.HideWindow(std::nullopt);
    w.Run(0.45f);
    EXPECT_TRUE(window.outs.empty());
    w.Run(0.1f);
    EXPECT_EQ(window.outs, std::vector<std::string>{""});
    EXPECT_FLOAT_EQ(window.node().localScale().x, 0);
}

TEST_F(WindowsBaseTest, ShowFalseTakesAnIdAndTheOffsetButNeverAnimates) {
    ScreenAdaptation::clip_engine_height = 0.5f;
    RecordingWindow& window = Open(AnimType::ScaleFrom_SmallToBig, AnimType::ScaleFrom_BigToSmall, 0,
                                   engine::ParamMap::Make({{"Show", false}, {"ShowPara", "x"}}));
    // Even a window opened with Show false takes one of the 20 automatic ids, leaving 19, until
    // Dispose returns it.
    EXPECT_EQ(WindowsBase::FreeIds().size(), 19u);
    EXPECT_FLOAT_EQ(window.node().position().y, 0.5f);
    w.Run(1);
    // Without an opening animation there is no completion, so ShowPara is not delivered, and the
    // scale stays 1.
    EXPECT_TRUE(window.ins.empty());
    EXPECT_FLOAT_EQ(window.node().localScale().x, 1);
    window.Dispose();
    EXPECT_EQ(WindowsBase::FreeIds().size(), 20u);
}

TEST_F(WindowsBaseTest, NoPortraitOffsetInLandscape) {
    ScreenAdaptation::clip_engine_height = 0.5f;
    // The same clip offset that moves a window to y 0.5 in the test above has no effect in
    // landscape.
    Norvane::Core::Display::FrameworkSettings::ScreenMode =
        Norvane::Core::Display::FrameworkSettings::LANDSCAPE;
    RecordingWindow& window = OpenDefault();
    EXPECT_FLOAT_EQ(window.node().position().y, 0);
    window.Dispose();
}

TEST_F(WindowsBaseTest, IdsFromTwentyAreCountedInThePool) {
    RecordingWindow& high = Open(AnimType::ScaleFrom_SmallToBig, AnimType::ScaleFrom_BigToSmall, 30);
    RecordingWindow& automatic = OpenDefault();
    EXPECT_EQ(high.WinId(), 30);
    EXPECT_LT(automatic.WinId(), 20);
    EXPECT_TRUE(WindowsBase::ContainWindow(30));
    // Only ids from 20 up are registered as open windows. An automatic id comes from the free list
    // instead, so with both windows open GetWinNum is 1.
    EXPECT_FALSE(WindowsBase::ContainWindow(automatic.WinId()));
    EXPECT_EQ(WindowsBase::GetWinNum(), 1);
    high.Dispose();
    automatic.Dispose();
    EXPECT_EQ(WindowsBase::GetWinNum(), 0);
    EXPECT_EQ(WindowsBase::FreeIds().size(), 20u);
}

TEST_F(WindowsBaseTest, DestroyedNodeFreesTheId) {
    RecordingWindow& window = Open(AnimType::ScaleFrom_SmallToBig, AnimType::ScaleFrom_BigToSmall, 40);
    // The node is destroyed without Dispose; the id must still be released, or the window would
    // count as open for good.
    window.node().Destroy();
    w.Run(0.05f);
    EXPECT_FALSE(WindowsBase::ContainWindow(40));
}

TEST_F(WindowsBaseTest, UndefinedAnimationsLogAndNeverComplete) {
    for (const AnimType in : {AnimType::ScaleFrom_BigToSmall, AnimType::MoveTo_LeftToRight,
                              AnimType::MoveTo_RightToLeft, AnimType::FadeToZeroAndScaleToBiger}) {
        SCOPED_TRACE(static_cast<int>(in));
        w.world.log.Clear();
        RecordingWindow& window = Open(in, AnimType::ScaleFrom_SmallToBig);
        // Init logs the undefined opening type and HideWindow the undefined closing type, with the
        // same text, hence 1 and then 2.
        EXPECT_EQ(w.LogCount("animation in type not defined"), 1);
        window.HideWindow("close");
        EXPECT_EQ(w.LogCount("animation in type not defined"), 2);
        w.Run(1);
        EXPECT_TRUE(window.ins.empty());
        EXPECT_TRUE(window.outs.empty());
        EXPECT_FLOAT_EQ(window.x(), 0);
        window.Dispose();
    }
    w.world.log.Clear();
    // MoveFrom_RightToLeft is defined for opening but not for closing, so just HideWindow logs.
    RecordingWindow& sliding = Open(AnimType::MoveFrom_RightToLeft, AnimType::MoveFrom_RightToLeft);
    sliding.HideWindow("close");
    w.Run(1);
    EXPECT_EQ(w.LogCount("animation in type not defined"), 1);
    EXPECT_TRUE(sliding.outs.empty());
}

struct SlideCase {
    const char* name;
    WindowsBase::RegistrationPoint registration;
    AnimType out;
    float start;
    float end;

    friend void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }
};

// Adds the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class WindowsSlideTest : public WindowsBaseTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(WindowsSlideTest, SlidesInFromTheRightAndOutByTheClipWidth) {
    const SlideCase& slide = GetParam();
    auto& window = w.Make<RecordingWindow>("Window");
    w.page.addChild(&window);
    window.setWinInAnimType(AnimType::MoveFrom_RightToLeft);
    window.setWinOutAnimType(slide.out);
    // The registration point must be known before Init, as the starting x depends on it.
    window.setRegistrationpoint(slide.registration);
    window.Init();
    w.world.Frames(1);
    // One frame of the slide may already have moved the window, hence the tolerance of 1.
    EXPECT_NEAR(window.x(), slide.start, 1);
    w.Run(0.45f);
    EXPECT_FLOAT_EQ(window.x(), 0);
    EXPECT_EQ(window.ins.size(), 1u);
    window.HideWindow("done");
    w.Run(0.55f);
    EXPECT_FLOAT_EQ(window.x(), slide.end);
    EXPECT_EQ(window.outs, std::vector<std::string>{"done"});
}

// A centred window travels 720 units and one registered at its left edge 480. The closing slide
// covers the same distance, to 720 or -720 by direction.
INSTANTIATE_TEST_SUITE_P(
    Registration, WindowsSlideTest,
    ::testing::Values(SlideCase{"CenteredOutToTheRight", WindowsBase::RegistrationPoint::center,
                                AnimType::MoveTo_LeftToRight, 720, 720},
                      SlideCase{"CenteredOutToTheLeft", WindowsBase::RegistrationPoint::center,
                                AnimType::MoveTo_RightToLeft, 720, -720},
                      SlideCase{"LeftEdgeOutToTheRight", WindowsBase::RegistrationPoint::left,
                                AnimType::MoveTo_LeftToRight, 480, 480}),
    CaseName());

TEST_F(WindowsBaseTest, FadeAndGrowEndsTwiceAsLarge) {
    RecordingWindow& window = Open(AnimType::ScaleFrom_SmallToBig, AnimType::FadeToZeroAndScaleToBiger);
    // Lets the opening finish, so the closing animation grows the window from scale 1 to 2.
    w.Run(0.5f);
    window.HideWindow("gone");
    w.Run(0.55f);
    EXPECT_FLOAT_EQ(window.node().localScale().x, 2);
    EXPECT_EQ(window.outs, std::vector<std::string>{"gone"});
}

}  // namespace
}  // namespace pagestest
