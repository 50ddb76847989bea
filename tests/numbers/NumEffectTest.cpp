/*
 * Steps number effects frame by frame and watches the display they act on. The counting effect
 * takes the amount of TweenToNumber as an increase and raises the number in timed steps, while the
 * pulsing effect takes it as the new number, shows it at once and swells the display. Watch turns
 * a run into a list of changes with their times, which the tests compare with expected values and
 * step periods. The remaining tests cover changes during a running effect, callbacks, delays,
 * restarts, and how an effect and its display are destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "numbers/ChangeTweenNum.h"
#include "numbers/SaleTweenNum.h"
#include "tests/support/GameViewWorld.h"

namespace boardgametest {
namespace {

using content::NumberTemplates;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatNear;
using ::testing::Pointwise;

// Frames of 1/256 s: exact in binary, short against the shortest step period.
constexpr double kFrame = 1.0 / 256.0;

// Records the names of the messages its node receives.
class MessageRecorder : public engine::Behaviour {
  public:
    bool Receive(std::string_view name, const engine::Variant& /*param*/) override {
        // Builds an owned string, because the characters behind a string_view need not outlive the
        // call.
        names.emplace_back(name);
        return true;
    }
    std::vector<std::string> names;
};

// One change of the shown number and the engine time of the frame that made it.
struct Step {
    int score;
    float time;
};

class NumEffectTest : public ::testing::Test {
  protected:
    NumEffectTest() : w(kFrame) {}

    // With no effect named, the display gets the counting one. The third value of the style is the
    // digit spacing, 0.3 units.
    GameScoreScript& Counter() { return w.Make({"ScoreNum", 5, 0.3f}); }
    GameScoreScript& Pulser() { return w.Make({"GemNum", 3, 0.3f}, NumberTemplates::SaleTweenNum_link()); }

    // Runs frames for `seconds` and records every change of the display's number.
    std::vector<Step> Watch(const GameScoreScript& display, float seconds) {
        std::vector<Step> steps;
        // Starts from the number already shown, so that only later changes are recorded.
        int last = display.currentScore;
        // The binary frame length makes this exact for whole and half seconds: 2 s are 512 frames.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            w.world.Frames(1);
            if (display.currentScore != last) {
                last = display.currentScore;
                // The time is read after the frame has run, so it is the time of the frame that
                // made the change.
                steps.push_back({last, w.world.scene.time()});
            }
        }
        return steps;
    }

    static std::vector<int> Scores(const std::vector<Step>& steps) {
        std::vector<int> scores;
        for (const Step& step : steps) {
            scores.push_back(step.score);
        }
        return scores;
    }

    // Every step one frame period after the one before, to within a frame.
    static void ExpectPeriod(const std::vector<Step>& steps, float period) {
        // Starts at the second step, because a gap needs a step before it; the wait before the
        // first step is not checked here.
        for (std::size_t i = 1; i < steps.size(); ++i) {
            const float gap = steps[i].time - steps[i - 1].time;
            // A step falls on the first frame at or after its due time, so a gap is never shorter
            // than the period and is less than one frame longer.
            EXPECT_GE(gap, period) << "step " << i;
            EXPECT_LT(gap, period + kFrame) << "step " << i;
        }
    }

    GameViewWorld w;
};

// An increase from zero, the step size asked for, and the values that must appear.
struct CountCase {
    int amount;
    int addNum;
    // The last step is cut short to land on the amount: 40 in steps of 15 gives 15, 30, 40.
    std::vector<int> scores;
    float period;
};

// The amount and the step size asked for: To40By5, or To12ByDefault where none is.
std::string CountName(const CountCase& c) {
    // A step size of 0 means that none was asked for, and the name says so.
    return "To" + std::to_string(c.amount) + (c.addNum > 0 ? "By" + std::to_string(c.addNum) : "ByDefault");
}

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << CountName(c);
}

class CountTest : public NumEffectTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountTest, CountsInStepsThatFollowTheAmount) {
    const CountCase& c = GetParam();
    GameScoreScript& display = Counter();
    display.TweenToNumber(c.amount, engine::ParamMap::Make({{"addNum", c.addNum}}));
    const auto steps = Watch(display, 2);
    EXPECT_THAT(Scores(steps), ElementsAreArray(c.scores));
    ExpectPeriod(steps, c.period);
    EXPECT_EQ(display.currentScore, c.amount);
    // The effect must stop ticking once the amount is reached.
    EXPECT_FALSE(display.NumTween->isFrameRunning());
}

std::vector<int> Range(int from, int to, int by) {
    std::vector<int> values;
    // Stops short of the end, which is then appended, so it appears once whether or not the steps
    // hit it: Range(5, 120, 5) ends 115, 120 and Range(30, 200, 30) ends 180, 200. The step must
    // be above zero, or the loop would not end.
    for (int v = from; v < to; v += by) {
        values.push_back(v);
    }
    values.push_back(to);
    return values;
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, CountTest,
    ::testing::Values(CountCase{40, 5, {15, 30, 40}, ChangeTweenNum::kQuickPeriod},
                      CountCase{20, 5, {5, 10, 15, 20}, ChangeTweenNum::kSlowPeriod},
                      // No step size asked for: the default.
                      CountCase{12, 0, {5, 10, 12}, ChangeTweenNum::kSlowPeriod},
                      CountCase{50, 20, {20, 40, 50}, ChangeTweenNum::kQuickPeriod},
                      CountCase{120, 5, Range(5, 120, 5), ChangeTweenNum::kFastPeriod},
                      CountCase{200, 6, Range(30, 200, 30), ChangeTweenNum::kFastPeriod}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return CountName(info.param); });

TEST_F(NumEffectTest, AChangeDuringTheCountAddsToWhatIsPending) {
    GameScoreScript& display = Counter();
    display.TweenToNumber(20, engine::ParamMap::Make({{"addNum", 5}}));
    // Stops with 10 shown and 10 of the first 20 still to come.
    while (display.currentScore < 10) {
        w.world.Frames(1);
    }
    // The 30 joins the pending 10. The 40 left are counted like a fresh change of 40, in steps of
    // 15 at the quick period: 25, 40, then 50.
    display.TweenToNumber(30, engine::ParamMap::Make({{"addNum", 5}}));
    const auto steps = Watch(display, 1);
    EXPECT_THAT(Scores(steps), ElementsAre(25, 40, 50));
    ExpectPeriod(steps, ChangeTweenNum::kQuickPeriod);
}

TEST_F(NumEffectTest, TheEndOfTheCountIsSentOnce) {
    // The callback is a message sent by name to a node, so the listener only needs a behaviour
    // that receives it.
    engine::Node& listener = w.world.scene.CreateNode("Listener");
    auto& recorder = listener.AddComponent<MessageRecorder>();
    GameScoreScript& display = Counter();
    display.TweenToNumber(40,
                          engine::ParamMap::Make({{"addNum", 5},
                                                  {"callback", "ScoreCounted"},
                                                  {"callbackTarget", engine::Ref<engine::Node>(&listener)}}));
    // Ten frames are about 0.04 s, too short for the count to have ended.
    w.world.Frames(10);
    EXPECT_TRUE(recorder.names.empty());
    Watch(display, 1);
    EXPECT_THAT(recorder.names, ElementsAre("ScoreCounted"));
    // The callback belongs to the first change: later counts send it too.
    display.TweenToNumber(5, engine::ParamMap::Make({{"addNum", 5}}));
    Watch(display, 1);
    EXPECT_THAT(recorder.names, ElementsAre("ScoreCounted", "ScoreCounted"));
    EXPECT_EQ(display.currentScore, 45);
}

TEST_F(NumEffectTest, ADelayHoldsTheCount) {
    GameScoreScript& display = Counter();
    display.TweenToNumber(40, engine::ParamMap::Make({{"addNum", 5}, {"delay", 0.5f}}));
    const auto steps = Watch(display, 1);
    ASSERT_THAT(Scores(steps), ElementsAre(15, 30, 40));
    // Scene time can be compared with the delay directly, since no frame ran before the change.
    EXPECT_GE(steps.front().time, 0.5f);
    // The first step is due one period after the delay; three frames are allowed for starting up.
    EXPECT_LT(steps.front().time, 0.5f + ChangeTweenNum::kQuickPeriod + 3 * kFrame);
}

TEST_F(NumEffectTest, ReInitDropsThePendingCount) {
    GameScoreScript& display = Counter();
    display.TweenToNumber(200, engine::ParamMap::Make({{"addNum", 5}}));
    w.world.Frames(20);
    // Makes sure that the restart really interrupts a count that has begun.
    ASSERT_GT(display.currentScore, 0);
    display.ReInit(0);
    EXPECT_EQ(display.currentScore, 0);
    Watch(display, 1);
    // Had the pending part survived the restart, the number would have climbed again during this
    // second.
    EXPECT_EQ(display.currentScore, 0);
    EXPECT_THAT(GameViewWorld::Digits(display), ElementsAre(0, -1, -1, -1, -1));
}

TEST_F(NumEffectTest, AnEffectOfAnotherNameChangesNothing) {
    const engine::Prefab<NumEffect> other("Other", [](engine::Node& root) -> NumEffect& {
        auto& effect = root.AddComponent<ChangeTweenNum>();
        // The class is the counting effect but the name is not, and nothing is counted below: the
        // display picks its handling by Name and not by type.
        effect.Name = "Other";
        return effect;
    });
    GameScoreScript& display = w.Make({"ScoreNum", 2}, other);
    display.TweenToNumber(5, nullptr);
    display.TweenToNumber(5, nullptr);
    Watch(display, 1);
    // The effect is made on the first change only, so its line appears once, while each of the two
    // changes writes its own.
    EXPECT_EQ(w.world.log.Count("eroor=====init========================="), 1);
    EXPECT_EQ(w.world.log.Count("eroor=====cahnge========================="), 2);
    EXPECT_EQ(display.currentScore, 0);
}

TEST_F(NumEffectTest, APulseShowsAtOnceAndGrowsHalfAgainAndBack) {
    GameScoreScript& display = Pulser();
    display.TweenToNumber(12, nullptr);
    // Checked before a frame runs: the number changes inside the call and only the scale is
    // animated.
    EXPECT_EQ(display.currentScore, 12);
    EXPECT_THAT(GameViewWorld::Digits(display), ElementsAre(2, 1, -1));
    float peak = 1;
    float peakTime = 0;
    // 0.8 s are 204 whole frames, enough for the display to grow and return.
    for (int frame = 0; frame < static_cast<int>(0.8 / kFrame); ++frame) {
        w.world.Frames(1);
        const engine::Vec3 scale = display.node().localScale();
        // All three axes must grow together, or the digits would be distorted.
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
        if (scale.x > peak) {
            peak = scale.x;
            peakTime = w.world.scene.time();
        }
    }
    EXPECT_NEAR(peak, 1 + SaleTweenNum::kGrowth, 0.02f);
    // The pulse starts on the effect's first tick.
    EXPECT_NEAR(peakTime, 0.3f + SaleTweenNum::kPeriod, 0.03f);
    // Exact, because a remainder left by one pulse would add up over many.
    EXPECT_EQ(display.node().localScale().x, 1);
    EXPECT_FALSE(display.NumTween->isFrameRunning());
    // A pulsing display keeps its number when restarted.
    display.ReInit(0);
    EXPECT_EQ(display.currentScore, 12);
}

TEST_F(NumEffectTest, AChangeDuringAPulseKeepsTheDigitSpacing) {
    GameScoreScript& display = Pulser();
    display.TweenToNumber(12, nullptr);
    w.world.Frames(static_cast<int>(0.25 / kFrame));
    // The second change must arrive while the display is clearly swollen, or the test would prove
    // nothing about spacing.
    ASSERT_GT(display.node().localScale().x, 1.3f);
    // The display ends on 345 and not 357, since the pulsing effect replaces the number instead of
    // adding to it.
    display.TweenToNumber(345, nullptr);
    w.world.Frames(static_cast<int>(0.8 / kFrame));
    EXPECT_EQ(display.node().localScale().x, 1);
    EXPECT_THAT(GameViewWorld::Digits(display), ElementsAre(5, 4, 3));
    // The offsets equal the style's spacing of 0.3; digits placed by the swollen scale would have
    // ended at a different distance.
    EXPECT_THAT(GameViewWorld::Offsets(display),
                Pointwise(FloatNear(1e-5f), std::vector<float>{0.3f, 0, -0.3f}));
}

TEST_F(NumEffectTest, LinearIsClamped) {
    // The arguments are start, end and fraction: halfway from 0 to 0.5 is 0.25. A fraction of 2
    // counts as 1 and gives the end value, and -1 counts as 0 and gives the start.
    EXPECT_FLOAT_EQ(SaleTweenNum::linear(0, 0.5f, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(SaleTweenNum::linear(0.5f, 0, 2), 0);
    EXPECT_FLOAT_EQ(SaleTweenNum::linear(0, 0.5f, -1), 0);
}

TEST_F(NumEffectTest, AnEffectWhoseNodeIsDestroyedDisposesItself) {
    GameScoreScript& display = Counter();
    display.TweenToNumber(200, engine::ParamMap::Make({{"addNum", 5}}));
    w.world.Frames(20);
    const engine::Ref<NumEffect> effect = display.NumTween;
    // Destroys the effect's own node while the display lives on, so the display is left with an
    // empty reference.
    effect->node().Destroy();
    w.world.Frames(1);
    EXPECT_FALSE(effect);
    const int stopped = display.currentScore;
    Watch(display, 0.5f);
    EXPECT_EQ(display.currentScore, stopped);
    // The next change makes a fresh effect that counts on from the number shown.
    display.TweenToNumber(10, engine::ParamMap::Make({{"addNum", 5}}));
    Watch(display, 1);
    // Only the new 10 is added: what the destroyed effect still had pending is lost with it.
    EXPECT_EQ(display.currentScore, stopped + 10);
}

// Covers both ways a display can go, destroying its node and calling Dispose. The effect must
// follow in either case, or it would go on ticking for a display that is gone.
TEST_F(NumEffectTest, TheEffectGoesWithItsDisplay) {
    GameScoreScript& counting = Counter();
    counting.TweenToNumber(200, engine::ParamMap::Make({{"addNum", 5}}));
    const engine::Ref<NumEffect> destroyedWith = counting.NumTween;
    GameScoreScript& pulsing = Pulser();
    pulsing.TweenToNumber(3, nullptr);
    const engine::Ref<NumEffect> disposedWith = pulsing.NumTween;
    w.world.Frames(5);
    counting.node().Destroy();
    pulsing.Dispose();
    // Dispose marks the effect at once; the reference is seen to be empty after the next frames.
    EXPECT_TRUE(disposedWith->deleted());
    w.world.Frames(5);
    EXPECT_FALSE(destroyedWith);
    EXPECT_FALSE(disposedWith);
}

}  // namespace
}  // namespace boardgametest
