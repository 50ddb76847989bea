// Pointer input on interactive objects: press and release, double clicks by time, and drags.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/display/InteractiveObject.h"
#include "core/events/EventData.h"
#include "core/events/MouseEvent.h"
#include "tests/support/DisplayWorld.h"

namespace {

using coretest::DisplayWorld;
using coretest::EventLog;
using Norvane::Core::Display::InteractiveObject;
using Norvane::Core::Events::EventData;
using Norvane::Core::Events::MouseEvent;

// Feeds simulated pointer presses, moves and releases to one touchable button and compares the
// events it dispatches, in order. The fixture puts the button on the stage at design point (100,
// 100), where the presses land, and records press, release and double click in `heard`. Move
// events are left out of that log, so the drag test can add and remove its own listener while the
// pointer is held down.
class InteractiveObjectTest : public ::testing::Test {
  protected:
    InteractiveObjectTest() {
        display.stage.addChild(&button);
        button.SetFlashPostion(100, 100);
        for (const char* name : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::DOUBLE_CLICK}) {
            button.addEventListener(name, heard.handler());
        }
    }

    DisplayWorld display;
    InteractiveObject& button = display.MakeTouchable<InteractiveObject>("button");
    EventLog heard;
};

TEST_F(InteractiveObjectTest, PressesCloseInTimeMakeADoubleClick) {
    // Frames are 1/30 s: a tap takes two frames, so presses come 2/30 s apart.
    display.Tap(100, 100);
    display.Tap(100, 100);
    display.Tap(100, 100);
    display.Tap(100, 100);
    // The double click follows the press that completes it and comes before the release. It also
    // uses up the pair: the third press is just as close to the second, yet it starts a new pair
    // that the fourth completes.
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{":mousedown", ":mouseup", ":mousedown", ":doubleClick", ":mouseup",
                                        ":mousedown", ":mouseup", ":mousedown", ":doubleClick", ":mouseup"}));
}

TEST_F(InteractiveObjectTest, PressesFarApartNeverDoubleClick) {
    for (int i = 0; i < 3; ++i) {
        display.Tap(100, 100);
        // A tap's two frames plus these eight put the presses 10/30 s apart, which is too long for
        // a double click.
        display.world.Frames(8);
    }
    EXPECT_EQ(std::count(heard.lines.begin(), heard.lines.end(), ":doubleClick"), 0);
    EXPECT_EQ(std::count(heard.lines.begin(), heard.lines.end(), ":mousedown"), 3);
}

TEST_F(InteractiveObjectTest, DragNeedsAListenerAndCarriesTheDesignPoint) {
    EventLog drags;
    std::vector<engine::Vec3> points;
    // The point travels inside an EventData object. TryGet's result is dereferenced unchecked, so
    // a move event without a Vec3 would break the test here.
    drags.react = [&](Norvane::Core::Events::Event& event) {
        points.push_back(*event.data().AsObject<EventData>()->data.TryGet<engine::Vec3>());
    };
    display.world.Press(100, 100);
    display.world.Frames(3);
    // The pointer is held, not released, so there is a press and no release yet.
    EXPECT_EQ(heard.lines, std::vector<std::string>{":mousedown"});

    button.addEventListener(MouseEvent::MOUSE_MOVE, drags.handler());
    button.addEventListener(MouseEvent::MOUSE_MOVE, heard.handler());  // the drag slot is taken
    display.world.Move(130, 90);
    display.world.Frames(1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].x, 130, 1e-3);
    EXPECT_NEAR(points[0].y, 90, 1e-3);

    button.removeEventListener(MouseEvent::MOUSE_MOVE, drags.handler());
    // The pointer is still down, but the listener is gone, so the count of points stays at 1.
    display.world.Frames(2);
    display.world.Release(130, 90);
    display.world.Frames(1);
    EXPECT_EQ(points.size(), 1u);
    // No move event appears here: the second listener was refused, and it did not step in when the
    // slot became free.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{":mousedown", ":mouseup"}));
}

TEST_F(InteractiveObjectTest, DisabledObjectGetsNoPress) {
    button.setMouseEnabled(false);
    EXPECT_FALSE(button.mouseEnabled());
    // The listeners are still registered; the disabled state alone keeps both press and release
    // from being heard.
    display.Tap(100, 100);
    EXPECT_TRUE(heard.lines.empty());
}

}  // namespace
