// A bare interactive area.

#include <gtest/gtest.h>

#include "core/display/MouseRect.h"
#include "core/events/Event.h"
#include "core/events/MouseEvent.h"
#include "tests/support/DisplayWorld.h"

namespace {

using Norvane::Core::Events::Event;
using Norvane::Core::Events::MouseEvent;

// Checks that a touchable area reports a press while it has listeners and goes silent once they
// are dropped, either by stopListners() or by Dispose().
TEST(MouseRectTest, DropsItsListenersAtOnce) {
    coretest::DisplayWorld display;
    auto& rect = display.MakeTouchable<Norvane::Core::Display::MouseRect>("rect");
    display.stage.addChild(&rect);
    rect.SetFlashPostion(50, 50);
    coretest::EventLog heard;
    rect.addEventListener(MouseEvent::MOUSE_DOWN, heard.handler());
    rect.addEventListener(Event::REMOVED, heard.handler());
    display.Tap(50, 50);
    rect.stopListners();
    display.Tap(50, 50);
    // stopListners() also dropped the first REMOVED listener, so it is added again to give
    // Dispose() something to silence.
    rect.addEventListener(Event::REMOVED, heard.handler());
    rect.Dispose();  // listeners go first: the removal is not heard
    EXPECT_EQ(heard.lines, std::vector<std::string>{":mousedown"});
}

}  // namespace
