// Frame timers: step counts and completion, progress fractions, start delays, stopping, resetting,
// and their place after the ordinary per-frame work. Frames are 1/16 s apart so that times add up
// exactly in floats; a timer started before the first frame takes its start time from frame 1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display/DisplayObject.h"
#include "core/events/Event.h"
#include "core/utils/Timer.h"
#include "core/utils/TimerEvent.h"
#include "tests/support/DisplayWorld.h"

namespace {

using coretest::DisplayWorld;
using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::Sprite;
using Norvane::Core::Events::Event;
using Norvane::Core::Utils::Timer;
using Norvane::Core::Utils::TimerEvent;

// What a listener heard: the event, the frame, and the "Percent" it carried if any.
struct Heard {
    std::string name;
    long frame;
    // Stays at -1 when the event has no TimerEvent payload or no numeric "Percent", which keeps it
    // apart from a real fraction of 0.
    float percent;
};

// Gives each test one timer whose step and completion events both go to one listener, which
// appends them to heard in the order they arrive. Tests that need another reaction replace
// listener.react, and from then on heard is filled only if the new reaction does so.
class TimerTest : public ::testing::Test {
  protected:
    TimerTest() {
        listener.react = [this](Event& event) {
            float percent = -1;
            if (auto payload = event.data().AsObject<TimerEvent>()) {
                percent = payload->TimePara->Get("Percent").AsNumber().value_or(-1);
            }
            heard.push_back({event.name(), static_cast<long>(display.world.clock.frameCount()), percent});
        };
        timer.addEventListener(TimerEvent::TIMER, listener.handler());
        timer.addEventListener(TimerEvent::TIMER_COMPLETE, listener.handler());
    }

    // Keeps the order of arrival, so the result can be compared directly with a list of expected
    // frames.
    std::vector<long> FramesOf(const std::string& name) const {
        std::vector<long> frames;
        for (const Heard& h : heard) {
            if (h.name == name) {
                frames.push_back(h.frame);
            }
        }
        return frames;
    }

    // Must be declared before timer, which is a reference to an object made by this world.
    DisplayWorld display{1.0 / 16.0};
    Timer& timer = display.Make<Timer>("timer");
    coretest::EventLog listener;
    std::vector<Heard> heard;
};

TEST_F(TimerTest, RepeatingStepsAndCompletion) {
    struct Case {
        float delay;
        int repeat;
        std::vector<long> timers;
        std::vector<long> completes;
    };
    // The start time is that of frame 1, so a delay of 0.5 s, or 8 frames, steps at 9, 17 and 25.
    // The last step of a limited run sends the completion event in place of the step event, which
    // is why a repeat of 1 has no step events. The endless row stops at 37 because its next step,
    // at 41, lies beyond the 40 frames run.
    const Case cases[] = {
        {1, 1, {}, {17}},
        {0.5f, 3, {9, 17}, {25}},
        {0.25f, Timer::TIMER_ENDLESS, {5, 9, 13, 17, 21, 25, 29, 33, 37}, {}},
    };
    for (const Case& c : cases) {
        // A world for each row restarts the frame count, so the expected frames don't depend on
        // the rows before.
        DisplayWorld local{1.0 / 16.0};
        Timer& t = local.Make<Timer>("t");
        coretest::EventLog log;
        std::vector<std::pair<std::string, long>> events;
        log.react = [&](Event& e) { events.emplace_back(e.name(), local.world.clock.frameCount()); };
        t.addEventListener(TimerEvent::TIMER, log.handler());
        t.addEventListener(TimerEvent::TIMER_COMPLETE, log.handler());
        t.init(Timer::TIMER_LOOP_TIMES, c.delay, c.repeat);
        t.start();
        local.world.Frames(40);
        std::vector<std::pair<std::string, long>> expected;
        for (long f : c.timers) {
            expected.emplace_back(TimerEvent::TIMER, f);
        }
        for (long f : c.completes) {
            expected.emplace_back(TimerEvent::TIMER_COMPLETE, f);
        }
        EXPECT_EQ(events, expected) << c.delay << " x " << c.repeat;
        // The completing step is counted too: three repeats give two step events and a count of 3.
        EXPECT_EQ(t.currentCount(), c.repeat == Timer::TIMER_ENDLESS ? 9 : c.repeat);
        EXPECT_EQ(t.running(), c.repeat == Timer::TIMER_ENDLESS);
    }
}

TEST_F(TimerTest, ProgressCarriesFractionsBelowOne) {
    // The same map serves both events, so the completion hands its listener whatever the last
    // progress step wrote there.
    auto shared = engine::ParamMap::Make();
    timer.init(Timer::TIMER_ONELOOP_UPDATE, 2, Timer::TIMER_ENDLESS,
               engine::ParamMap::Make(
                   {{"updatePara", engine::Variant(shared)}, {"completePara", engine::Variant(shared)}}));
    timer.start();
    display.world.Frames(40);
    // Two seconds are 32 frames: frames 1 to 32 send progress 0/32 to 31/32, and frame 33 sends
    // the completion, 33 events in all.
    ASSERT_EQ(heard.size(), 33u);
    for (std::size_t i = 0; i + 1 < heard.size(); ++i) {
        EXPECT_EQ(heard[i].name, TimerEvent::TIMER);
        EXPECT_FLOAT_EQ(heard[i].percent, static_cast<float>(i) / 32);
    }
    EXPECT_EQ(heard.back().name, TimerEvent::TIMER_COMPLETE);
    EXPECT_EQ(heard.back().frame, 33);
    EXPECT_FLOAT_EQ(heard.back().percent, 31.0f / 32);  // the last one written, in the shared map
}

TEST_F(TimerTest, ProgressEasingTakesTheMemberAsEnumerationOrAnyNumberKind) {
    const std::vector<engine::Variant> easeInQuad = {Sprite::EaseType::easeInQuad, 4, 4.0f, 4.0};
    for (const engine::Variant& ease : easeInQuad) {
        // Each pass sets the timer up again without starting it, so just the last setting, the
        // double, is the one that runs below.
        timer.init(Timer::TIMER_ONELOOP_UPDATE, 2, Timer::TIMER_ENDLESS,
                   engine::ParamMap::Make({{"timer_ease", ease}}));
        EXPECT_EQ(timer.easetype(), Sprite::EaseType::easeInQuad) << ease.ToString();
    }
    timer.start();
    display.world.Frames(17);
    // Frame 17 is 16 frames after the start, half of the 32. The quadratic curve turns 0.5 into
    // 0.25.
    EXPECT_FLOAT_EQ(heard.back().percent, 0.25f);
}

TEST_F(TimerTest, AnUnusableProgressEasingIsLoggedAndIgnored) {
    for (const engine::Variant& ease : std::vector<engine::Variant>{8, -1, 2.5f, "easeInQuad", true}) {
        // A new capture for each value keeps an earlier message from satisfying the check. Numbers
        // that select no member, a fraction, a name given as text and a boolean all leave the
        // easing at none.
        engine::CaptureLog log;
        timer.init(Timer::TIMER_ONELOOP_UPDATE, 2, Timer::TIMER_ENDLESS,
                   engine::ParamMap::Make({{"timer_ease", ease}}));
        EXPECT_EQ(timer.easetype(), Sprite::EaseType::none) << ease.ToString();
        EXPECT_TRUE(log.Contains("Timer: unusable timer_ease " + ease.ToString() + ", ignored"));
    }
}

TEST_F(TimerTest, StartDelayThenStepsFromTheFollowingFrame) {
    timer.init(Timer::TIMER_LOOP_TIMES, 0.5f, 3, engine::ParamMap::Make({{"delay", 1.0f}}));
    timer.start();
    display.world.Frames(45);
    // The delay of 16 frames ends at frame 17 and the step clock starts on the next one, 18. Steps
    // of 8 frames then fall at 26 and 34, with the completion at 42.
    EXPECT_EQ(FramesOf(TimerEvent::TIMER), (std::vector<long>{26, 34}));
    EXPECT_EQ(FramesOf(TimerEvent::TIMER_COMPLETE), std::vector<long>{42});
}

TEST_F(TimerTest, StoppedTimeDoesNotCount) {
    timer.init(Timer::TIMER_ONELOOP_UPDATE, 2);
    timer.start();
    display.world.Frames(16);
    timer.stop();
    const std::size_t before = heard.size();
    display.world.Frames(48);
    EXPECT_EQ(heard.size(), before);
    // A timer that isn't running reports no time left, although this one still has part of its run
    // to go.
    EXPECT_EQ(timer.GetTimerLeftTimes(), 0);
    timer.start();
    display.world.Frames(20);
    // By frame 16 the timer has used 15 of its 32 frames. It is started again after frame 64, so
    // the remaining 17 end at frame 81.
    EXPECT_EQ(FramesOf(TimerEvent::TIMER_COMPLETE), std::vector<long>{81});
}

TEST_F(TimerTest, LeftTimeAndReset) {
    timer.init(Timer::TIMER_LOOP_TIMES, 1, 2);
    EXPECT_EQ(timer.GetTimerLeftTimes(), 0);
    display.world.Frames(3);
    timer.start();
    // Frames have already run here, so the start time is taken at once from frame 3 and a whole
    // step is left. Eight frames later half of it remains.
    EXPECT_FLOAT_EQ(timer.GetTimerLeftTimes(), 1);
    display.world.Frames(8);
    EXPECT_FLOAT_EQ(timer.GetTimerLeftTimes(), 0.5f);
    // Unlike stop(), this drops the half step already run, so the next start begins a full step:
    // 16 frames from frame 19 is 35.
    timer.reset();
    EXPECT_FALSE(timer.running());
    display.world.Frames(8);
    timer.start();  // a full step from here (frame 19)
    display.world.Frames(15);
    EXPECT_TRUE(heard.empty());
    display.world.Frames(1);
    EXPECT_EQ(FramesOf(TimerEvent::TIMER), std::vector<long>{35});
}

TEST_F(TimerTest, LeftoverStartDelaySurvivesInit) {
    timer.init(Timer::TIMER_LOOP_TIMES, 0.5f, 2, engine::ParamMap::Make({{"delay", 1.0f}}));
    timer.start();
    display.world.Frames(2);
    // This init names no delay, yet the earlier one is still pending and holds back the second
    // start. Steps of 8 frames from frame 4 then fall at 12 and 20.
    timer.init(Timer::TIMER_LOOP_TIMES, 0.5f, 2);
    timer.start();
    display.world.Frames(20);
    // The leftover delay ends at frame 3 and restarts the step clock at frame 4; without it the
    // steps would be measured from the start (frame 2) and complete at frame 18.
    EXPECT_EQ(FramesOf(TimerEvent::TIMER), std::vector<long>{12});
    EXPECT_EQ(FramesOf(TimerEvent::TIMER_COMPLETE), std::vector<long>{20});
}

TEST_F(TimerTest, ListenersMayRestartOrDisposeTheirTimer) {
    // Restarting on completion repeats the whole run.
    timer.init(Timer::TIMER_LOOP_TIMES, 0.25f, 1);
    listener.react = [&](Event&) {
        heard.push_back({"", static_cast<long>(display.world.clock.frameCount()), -1});
        // Calling init and start from inside the completion event must leave the timer running.
        // The new run is measured from the current frame, so the completion at 5 is followed by
        // one at 9 and the next is due at 13.
        timer.init(Timer::TIMER_LOOP_TIMES, 0.25f, 1);
        timer.start();
    };
    timer.start();
    display.world.Frames(12);
    EXPECT_EQ(FramesOf(""), (std::vector<long>{5, 9}));

    // Disposing from inside a step ends the timer for good.
    listener.react = [&](Event&) {
        heard.push_back({"disposed", 0, -1});
        timer.Dispose();
    };
    // Covers frames 13 to 20. The run restarted at frame 9 completes at 13, where the new reaction
    // disposes of the timer instead of restarting it.
    display.world.Frames(8);
    EXPECT_EQ(FramesOf("disposed").size(), 1u);
}

// Counts its enter-frame ticks.
class Ticker : public DisplayObject {
  public:
    void Tick() { ++ticks; }
    int ticks = 0;
};

TEST_F(TimerTest, RunsAfterTheFrameTicks) {
    // The timer's node was made before the ticker's, so only the late pass puts it after the tick.
    auto& ticker = display.Make<Ticker>("ticker");
    ticker.addEventListener(Event::ENTER_FRAME,
                            Norvane::Core::Events::EventHandlerFunction::Of<&Ticker::Tick>(ticker));
    std::vector<int> ticksSeen;
    listener.react = [&](Event&) { ticksSeen.push_back(ticker.ticks); };
    // A delay of one frame puts the steps on frames 2, 3 and 4. The listener sees 1 on frame 2
    // because that frame's tick has already been counted; if the timer ran first it would see 0,
    // 1, 2.
    timer.init(Timer::TIMER_LOOP_TIMES, 0.0625f, 3);
    timer.start();
    display.world.Frames(4);
    EXPECT_EQ(ticksSeen, (std::vector<int>{1, 2, 3}));  // two steps and the completion
}

TEST_F(TimerTest, DisposedWithItsOwner) {
    auto& owner = display.Make<Norvane::Core::Display::DisplayObjectContainer>("owner");
    owner.addChild(&timer);
    timer.init(Timer::TIMER_LOOP_TIMES, 0.0625f, Timer::TIMER_ENDLESS);
    timer.start();
    display.world.Frames(3);
    owner.Dispose();
    // Taken after the disposal. The timer repeats endlessly, so if it had outlived its container
    // the next three frames would add events.
    const std::size_t before = heard.size();
    display.world.Frames(3);
    EXPECT_EQ(heard.size(), before);
}

}  // namespace
