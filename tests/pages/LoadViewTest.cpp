/*
 * Checks the loading view's spinner and its optional delay by counting frames. Each test opens a
 * view on a page with a parameter map or none, runs the world and reads the angle, the view's
 * lifetime or the events it sent. The delay either removes the view or, with the event flag set,
 * only reports.
 */
#include <gtest/gtest.h>

#include "content/WindowTemplates.h"
#include "tests/pages/WindowWorld.h"

namespace pagestest {
namespace {

// At 30 frames a second every frame is one enter-frame tick of the view.
class LoadViewTest : public ::testing::Test {
  protected:
    LoadView& Open(std::shared_ptr<engine::ParamMap> para = nullptr) {
        LoadView& view = content::WindowTemplates::LoadView_link().Instantiate(w.world.scene);
        page.addChild(&view);
        view.init(240, 400, std::move(para));
        return view;
    }

    coretest::DisplayWorld w;
    ClosingPage& page = w.Make<ClosingPage>("Page");
};

TEST_F(LoadViewTest, TurnsTwelveDegreesPerTickAndWraps) {
    LoadView& view = Open();
    // The first frame only starts the tick's clock.
    w.world.Frames(4);
    // Four frames give three ticks, 3 * 12 = 36.
    EXPECT_EQ(view.angle, 36);
    EXPECT_FLOAT_EQ(view.Load_mc->localRotation(), 36);
    view.angle = 355;
    w.world.Frames(1);
    // 355 + 12 = 367, which wraps to 7.
    EXPECT_EQ(view.angle, 7);
}

TEST_F(LoadViewTest, DelayClosesTheView) {
    const engine::Ref<LoadView> view(&Open(engine::ParamMap::Make({{"delayDel", 0.5f}})));
    // Twelve frames are 0.4 seconds, short of the delay; six more make 0.6 and pass it.
    w.world.Frames(12);
    EXPECT_TRUE(view);
    w.world.Frames(6);
    EXPECT_FALSE(view);
}

TEST_F(LoadViewTest, DelayWithEventReportsOnceAndKeepsSpinning) {
    LoadView& view = Open(engine::ParamMap::Make({{"delayDel", 0.5f}, {"endSendEvent", true}}));
    coretest::EventLog heard;
    heard.who = "owner";
    view.addEventListener(LoadView::EVENT_LOADVIEWCLOSE, heard.handler());
    // One second, twice the delay, so a repeated report would show up.
    w.world.Frames(30);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"owner:loadview_needclose"});
    const int angle = view.angle;
    w.world.Frames(1);
    EXPECT_EQ(view.angle, angle + 12);
    // Disposed while the log its listener writes to still exists.
    view.Dispose();
}

}  // namespace
}  // namespace pagestest
