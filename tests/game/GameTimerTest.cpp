/*
 * Drives a GameTimer bar frame by frame in a headless world and checks its countdown, the easing
 * of its fill, its heart and how it ends. The fixture hangs the bar on a RecordingPage, whose
 * message table turns the bar's "timeOutHandle" into a count. Tests start the bar with a time, a
 * step period in milliseconds and a capacity, let frames pass, then read `_timer`, the fill's
 * scale and the count. With frames of 1/64 s a test can name the very frame on which a step falls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "content/NumberTemplates.h"
#include "engine/render/Renderer.h"
#include "engine/scene/MessageTable.h"
#include "engine/scene/Node.h"
#include "game/GameTimer.h"
#include "pages/PageInterface.h"
#include "tests/support/CaseName.h"
#include "tests/support/GameViewWorld.h"

namespace boardgametest {
namespace {

// Frames of 1/64 s: a one-second step is exactly 64 frames.
constexpr int kFramesPerSecond = 64;
// A step period that no test reaches, for tests of the bar alone.
constexpr float kNoStep = 1'000'000;

// A game page that answers the bar's time-out and counts it.
class RecordingPage : public PageInterface {
  public:
    bool Receive(std::string_view name, const engine::Variant& param) override {
        // A name this table does not hold goes on to PageInterface, so the page still answers its
        // base's messages.
        static const engine::MessageTable<RecordingPage> kMessages{
            {"timeOutHandle", &RecordingPage::timeOutHandle}};
        return kMessages.Dispatch(*this, name, param) || PageInterface::Receive(name, param);
    }
    void timeOutHandle(const engine::Variant& /*param*/) { ++timeOuts; }
    int timeOuts = 0;
};

class GameTimerTest : public ::testing::Test {
  protected:
    GameTimerTest()
        : views(1.0 / kFramesPerSecond),
          world(views.world),
          page(world.scene.CreateNode("MainPage").AddComponent<RecordingPage>()),
          bar(content::NumberTemplates::gameTimer().Instantiate(world.scene, &page.node())) {
        page.OnInit(2);
        page.addChild(&bar);
        bar.init();
        // Timers measure from the frame they start in; the page starts its bar during play.
        world.Frames(1);
    }

    void Seconds(int n) { world.Frames(n * kFramesPerSecond); }
    float Fill() const { return bar.MaskObject->scaleX(); }

    // Members are initialised in this order: world is taken from views, page is made in world and
    // bar under page's node. Moving one would use another before it exists.
    GameViewWorld views;
    HeadlessWorld& world;
    RecordingPage& page;
    GameTimer& bar;
};

// A step that finds time left takes one off; a step that finds none reports the time-out. So 150
// reaches zero at step 150 and is reported at step 151, and five more seconds bring no second
// report.
TEST_F(GameTimerTest, TimesOutOneStepAfterReachingZero) {
    bar.start(150, 1000, 150);
    Seconds(1);
    EXPECT_FLOAT_EQ(bar._timer, 149);
    Seconds(149);
    EXPECT_FLOAT_EQ(bar._timer, 0);
    EXPECT_EQ(page.timeOuts, 0);
    Seconds(1);
    EXPECT_EQ(page.timeOuts, 1);
    Seconds(5);
    EXPECT_EQ(page.timeOuts, 1);
}

TEST_F(GameTimerTest, AFractionalTimeStepsBelowZeroOnce) {
    bar.start(2.5f, 1000, 150);
    std::vector<float> left;
    for (int step = 0; step < 3; ++step) {
        Seconds(1);
        left.push_back(bar._timer);
    }
    EXPECT_EQ(left, (std::vector<float>{1.5f, 0.5f, -0.5f}));
    EXPECT_EQ(page.timeOuts, 0);
    Seconds(1);
    EXPECT_EQ(page.timeOuts, 1);
}

TEST_F(GameTimerTest, TheLevelsSpeedSetsTheStepPeriod) {
    // Level 1: one second of the bar lasts 1.83 s.
    bar.start(150, (30000 - 2500) / 15.0f, 150);
    // 27500 / 15 is about 1833 ms, or 117.3 frames of 1/64 s: frame 117 is too early for the step
    // and frame 118 is the first that can hold it.
    world.Frames(117);
    EXPECT_FLOAT_EQ(bar._timer, 150);
    world.Frames(1);
    EXPECT_FLOAT_EQ(bar._timer, 149);
}

TEST_F(GameTimerTest, APausedBarNeitherStepsNorMoves) {
    bar.start(100, 1000, 150);
    Seconds(2);
    EXPECT_FLOAT_EQ(bar._timer, 98);
    bar.pause();
    const float shown = Fill();
    Seconds(3);
    EXPECT_FLOAT_EQ(bar._timer, 98);
    EXPECT_EQ(Fill(), shown);
    bar.unPause();
    // One second after three paused ones brings a single step, 98 to 97, so the paused time is not
    // made up.
    Seconds(1);
    EXPECT_FLOAT_EQ(bar._timer, 97);
    EXPECT_NE(Fill(), shown);
    EXPECT_EQ(page.timeOuts, 0);
}

TEST_F(GameTimerTest, TheFillEasesTowardTheTimeLeftWithTheHeartOnItsEnd) {
    bar.start(75, kNoStep, 150);
    EXPECT_FLOAT_EQ(Fill(), GameTimer::kEmptyScale);
    EXPECT_FLOAT_EQ(bar.Heart->x(), bar.time_width * GameTimer::kEmptyScale);
    // Stops on the first frame that moves the fill, so that exactly one easing step is measured
    // below.
    while (Fill() == GameTimer::kEmptyScale) {
        world.Frames(1);
    }
    // A tenth of the way from 0.01 to 75 / 150.
    EXPECT_FLOAT_EQ(Fill(), 0.059f);
    EXPECT_FLOAT_EQ(bar.Heart->x(), bar.time_width * 0.059f);
    Seconds(5);
    EXPECT_NEAR(Fill(), 0.5f, 1e-4f);
    // 75 - 30 leaves 45, and 45 / 150 is the 0.3 the fill settles at; no step of the countdown
    // disturbs it.
    bar.subTime(30);
    Seconds(5);
    EXPECT_NEAR(Fill(), 0.3f, 1e-4f);
    EXPECT_NEAR(bar.Heart->x(), bar.MaskObject->x() + bar.time_width * 0.3f, 1e-2f);
}

struct ClampCase {
    const char* name;
    float left;
    bool add;
    float amount;
    float expected;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // struct's bytes.
    friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test beside the fixture's.
class ClampTest : public GameTimerTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampTest, BonusAndPenaltyStayWithinTheBar) {
    const ClampCase& c = GetParam();
    bar.start(c.left, kNoStep, 150);
    if (c.add) {
        bar.addTime(c.amount);
    } else {
        bar.subTime(c.amount);
    }
    EXPECT_FLOAT_EQ(bar._timer, c.expected);
}

// A bonus counts for at most 3, so 100 + 5 gives 103, and the sum is then cut to the capacity: 149
// + 2 ends at 150, not 151.
INSTANTIATE_TEST_SUITE_P(Times, ClampTest,
                         ::testing::Values(ClampCase{"BonusAddsAtMostThreeSeconds", 100, true, 5, 103},
                                           ClampCase{"SmallBonusAddsItself", 100, true, 0.5f, 100.5f},
                                           ClampCase{"BonusFillsUpToTheCapacity", 149, true, 2, 150},
                                           ClampCase{"PenaltyNeverGoesBelowZero", 0.3f, false, 0.4f, 0},
                                           ClampCase{"PenaltyTakesItselfOff", 10, false, 0.4f, 9.6f}),
                         CaseName());

// Stopping sets the fill and heart back at once, without easing, and unlike a countdown that
// reaches zero it sends no time-out.
TEST_F(GameTimerTest, StopTimeEmptiesAndEndsTheBar) {
    bar.start(100, 1000, 150);
    Seconds(1);
    bar.stopTime();
    EXPECT_EQ(bar._timer, 0);
    EXPECT_FLOAT_EQ(Fill(), GameTimer::kEmptyScale);
    EXPECT_FLOAT_EQ(bar.Heart->x(), bar.time_width * GameTimer::kEmptyScale);
    Seconds(3);
    EXPECT_FLOAT_EQ(Fill(), GameTimer::kEmptyScale);
    EXPECT_EQ(page.timeOuts, 0);
}

TEST_F(GameTimerTest, StartBeginsAfreshFromAnyState) {
    bar.start(1, 1000, 150);
    Seconds(2);
    ASSERT_EQ(page.timeOuts, 1);
    bar.start(10, 1000, 150);
    Seconds(1);
    EXPECT_FLOAT_EQ(bar._timer, 9);
    // Restarted while running and while paused: still one step per period.
    bar.start(20, 1000, 150);
    // A pause that outlived the restart would leave 20, and a second step timer still running
    // would take off more than 3.
    bar.pause();
    bar.start(20, 1000, 150);
    Seconds(3);
    EXPECT_FLOAT_EQ(bar._timer, 17);
    EXPECT_FALSE(bar._isPause);
    EXPECT_EQ(page.timeOuts, 1);
}

TEST_F(GameTimerTest, TheHeartBeatsOnTheBarsLayer) {
    const auto* heart = bar.Heart->node().GetComponent<engine::Renderer>();
    EXPECT_EQ(heart->sortingLayerName(), "GroundLayer");
    EXPECT_EQ(heart->sortingOrder(), GameTimer::kHeartOrder);
    EXPECT_FLOAT_EQ(bar.Heart->x(), bar.time_width);
    EXPECT_TRUE(bar.contains(bar.MaskObject.get()));
    // The strip runs up through its frames and starts over.
    int highest = 0;
    bool startedOver = false;
    // `last` is updated after the body, so it holds the previous frame's picture; a lower number
    // than that means the strip has wrapped.
    for (int i = 0, last = 0; i < 120; ++i, last = bar.Heart->currentFrame()) {
        world.Frames(1);
        highest = std::max(highest, bar.Heart->currentFrame());
        startedOver = startedOver || bar.Heart->currentFrame() < last;
    }
    EXPECT_GE(highest, GameTimer::kHeartFrames - 1);
    EXPECT_TRUE(startedOver);
}

TEST_F(GameTimerTest, ADisposedOrDestroyedBarStopsAndGoes) {
    GameTimer& destroyed = content::NumberTemplates::gameTimer().Instantiate(world.scene, &page.node());
    page.addChild(&destroyed);
    destroyed.init();
    // These references turn false once their object is destroyed, so they can be asked after both
    // bars are gone. With one second on it, either bar would have timed out within the three
    // seconds if it still ran.
    std::vector<engine::Ref<engine::Object>> gone;
    for (GameTimer* each : {&bar, &destroyed}) {
        each->start(1, 1000, 150);
        gone.emplace_back(each);
        gone.emplace_back(each->UpdateTimer.get());
        gone.emplace_back(each->Heart.get());
    }
    bar.Dispose();
    destroyed.node().Destroy();
    Seconds(3);
    for (const engine::Ref<engine::Object>& object : gone) {
        EXPECT_FALSE(object);
    }
    EXPECT_EQ(page.timeOuts, 0);
    EXPECT_EQ(page.numChildren(), 0);
}

TEST_F(GameTimerTest, ABarOnNoPageSaysSoAtTheTimeOut) {
    GameTimer& loose = content::NumberTemplates::gameTimer().Instantiate(world.scene);
    loose.init();
    // With no time to count down, the very first step is the time-out.
    loose.start(0, 1000, 150);
    Seconds(1);
    EXPECT_TRUE(world.log.Contains("GameTimer: time is up but the bar is on no page"));
    EXPECT_EQ(page.timeOuts, 0);
}

}  // namespace
}  // namespace boardgametest
