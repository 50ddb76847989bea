// The tween engine: launching and argument reading, stepping and landing, delays, loops, callbacks,
// pausing, stopping, counting, the conflict between two moves of one object, and changes made from
// inside callbacks while the tweens are being stepped. Frames last 1/32 s, so a tween launched before
// frame 1 starts in frame 1, shows progress (k - 1) / 32 / time after frame k and completes in the frame
// after the one that reached its end.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Easing.h"
#include "engine/base/Vec3.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParamMap.h"
#include "tests/support/CaseName.h"
#include "tests/support/GuidPattern.h"
#include "tests/tween/TweenWorld.h"
#include "tween/uTween.h"

namespace {

using Norvane::Core::uTween;
using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Utils::Point;
using tweentest::Heard;
using tweentest::TweenWorld;

// These three start with "uTween", the prefix by which ArgumentTest counts warnings in the log.
const char* const kLoopWarning = "uTween: Unsupported loopType supplied! Default will be used.";
const char* const kEaseWarning = "uTween: Unsupported easeType supplied! Default will be used.";
const char* const kSpaceWarning = "uTween: Unsupported space supplied! Default will be used.";

class TweenTest : public ::testing::Test, public TweenWorld {
  protected:
    // Every earlier test's tweens left the registry when their scene closed.
    TweenTest() { EXPECT_EQ(uTween::Count(), 0); }

    // Starts where `box` starts, so the same launch gives the same x on either object, and a y of
    // 5 shows that a move in x left y alone.
    DisplayObject& MakeBox(const std::string& name) {
        DisplayObject& object = display.Make<DisplayObject>(name);
        object.setPostion({0, 5});
        return object;
    }
};

// ---- landing and stepping ----

struct LandingCase {
    const char* name;
    std::function<void(DisplayObject&)> launch;
    // 0.9990234375 is 1023/1024, so a move by 10 is left at 9.990234375 while a move to 10 ends on
    // 10 itself.
    float landedX;
};
// Names the case in test listings.
void PrintTo(const LandingCase& c, std::ostream* out) {
    *out << c.name;
}

class LandingTest : public TweenTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, LandsAfterOnePassAndLeavesTheRegistry) {
    GetParam().launch(box);
    Frames(32);
    // After 32 frames x shows the progress of 31/32. The tween's own time has just reached its one
    // second, so it is still registered, and frame 33 lands it.
    EXPECT_EQ(uTween::Count(), 1);
    Frames(1);
    EXPECT_EQ(uTween::Count(), 0);
    EXPECT_EQ(uTween::Count(box), 0);
    EXPECT_FLOAT_EQ(box.x(), GetParam().landedX);
    EXPECT_EQ(box.y(), 5);
}

// easeOutExpo stops 1/1024 short of its end: a move-to lands exactly anyway, a move by an offset does not.
INSTANTIATE_TEST_SUITE_P(
    Moves, LandingTest,
    ::testing::Values(
        LandingCase{"MoveToLandsExactly", [](DisplayObject& o) { uTween::MoveTo(o, uTween::Hash("x", 10)); },
                    10},
        LandingCase{"MoveToPoint", [](DisplayObject& o) { uTween::MoveTo(o, Point(10, 5), 1); }, 10},
        LandingCase{"MoveByFallsShort", [](DisplayObject& o) { uTween::MoveBy(o, uTween::Hash("x", 10)); },
                    0.9990234375f * 10},
        LandingCase{"MoveByAmount", [](DisplayObject& o) { uTween::MoveBy(o, Point(10, 0), 1); },
                    0.9990234375f * 10},
        LandingCase{"MoveAddFallsShort", [](DisplayObject& o) { uTween::MoveAdd(o, Point(10, 0), 1); },
                    0.9990234375f * 10}),
    CaseName());

// Linear easing makes the one-frame lag readable: frame 1 shows 0, frame 17 shows 16/32 of 10 = 5
// and frame 32 shows 31/32 of 10.
TEST_F(TweenTest, EachStepShowsTheProgressOfTheStepBefore) {
    uTween::MoveTo(box, uTween::Hash("x", 10, "easetype", "linear"));
    Frames(1);
    EXPECT_EQ(box.x(), 0);
    Frames(16);
    EXPECT_FLOAT_EQ(box.x(), 5);
    Frames(15);
    EXPECT_FLOAT_EQ(box.x(), 10 * 31.0f / 32);
}

TEST_F(TweenTest, SpeedReplacesTheTimeByDistanceOverSpeed) {
    // 250 units at 100 per second take 2.5 s, or 80 frames, and the landing comes one frame later.
    // Had the time of 9 counted, the tween would still be running after 288 frames.
    uTween::MoveTo(box, uTween::Hash("x", 250, "speed", 100, "time", 9));
    Frames(80);  // 2.5 s
    EXPECT_EQ(uTween::Count(), 1);
    Frames(1);
    EXPECT_EQ(uTween::Count(), 0);
    EXPECT_EQ(box.x(), 250);
}

TEST_F(TweenTest, MoveFromPlacesTheTargetAtOnceAndBringsItBack) {
    box.setPostion({30, 5});
    uTween::MoveFrom(box, uTween::Hash("x", 600));
    // Checked before a frame has run: the jump to the start happens in the launch call. The map
    // names only x, so y stays.
    EXPECT_EQ(box.x(), 600);
    EXPECT_EQ(box.y(), 5);
    Frames(33);
    EXPECT_EQ(box.x(), 30);

    // With a point both coordinates jump, and both return to where the object stood before the
    // call, not to the first move's start.
    uTween::MoveFrom(box, Point(100, 200), 1);
    EXPECT_EQ(box.x(), 100);
    EXPECT_EQ(box.y(), 200);
    Frames(33);
    EXPECT_EQ(box.x(), 30);
    EXPECT_EQ(box.y(), 5);
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeStands) {
    DisplayObject& realTime = MakeBox("realTime");
    // Game time gets no further from here on, so the ordinary tween stays registered at its start,
    // while the one that ignores the time scale finishes within the 40 frames.
    display.world.clock.setTimeScale(0);
    uTween::MoveTo(realTime, uTween::Hash("x", 10, "ignoretimescale", true));
    uTween::MoveTo(box, uTween::Hash("x", 10));
    Frames(40);
    EXPECT_EQ(realTime.x(), 10);
    EXPECT_EQ(box.x(), 0);
    EXPECT_EQ(uTween::Count(), 1);
}

TEST_F(TweenTest, PathMovesNothingButRunsItsTimeAndCallbacks) {
    // 0.25 s is 8 frames, so the tween completes in frame 9 and reports it although x never leaves
    // 0.
    uTween::MoveTo(box, uTween::Hash("x", 10, "time", 0.25f, "path", true, "oncomplete", "Landed"));
    Frames(9);
    EXPECT_EQ(box.x(), 0);
    EXPECT_EQ(heard.CountOf("Landed"), 1);
    EXPECT_EQ(uTween::Count(), 0);
}

// ---- arguments ----

struct ArgumentCase {
    const char* name;
    // Added to the "x" entry of each launch. The keys keep the capitals they are written with, as
    // in "easeType" and "Time", so the cases also show that capitals don't matter.
    std::shared_ptr<engine::ParamMap> extra;
    easing::EasingFunction curve;
    float time;
    // Null means that the launch must log no line beginning with "uTween".
    const char* warning;
};
// Names the case in test listings.
void PrintTo(const ArgumentCase& c, std::ostream* out) {
    *out << c.name;
}

class ArgumentTest : public TweenTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ArgumentTest, SelectsTheCurveAndWarnsOnceForAnUnusableValue) {
    const ArgumentCase& c = GetParam();
    // A fresh map for each launch, because normalising writes floats back into the map it is given
    // and the case's own map should stay as declared.
    auto args = uTween::Hash("x", 10);
    for (const auto& [key, value] : *c.extra) {
        args->Set(key, value);
    }
    uTween::MoveTo(box, args);
    Frames(9);
    // Nine frames show eight steps, which is 0.25 s. With a time of 1 the progress is 0.25; with a
    // time of 2 it is 0.125, where the linear curve gives 1.25.
    EXPECT_FLOAT_EQ(box.x(), c.curve(0, 10, 8 * kFrame / c.time));
    // Counting by prefix also catches a warning that was logged twice or that belongs to another
    // argument; looking for the expected text alone would miss both.
    int warnings = 0;
    for (const std::string& line : log().Texts()) {
        warnings += line.rfind("uTween", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(warnings, c.warning != nullptr ? 1 : 0);
    if (c.warning != nullptr) {
        EXPECT_TRUE(log().Contains(c.warning));
    }
}

// DefaultCurve sets the yardstick: easeOutExpo over one second. A value that can't be used must
// give that same motion plus its warning. The names "none" and "punch" belong to this group, and
// so does the loop type 7, a number that stands for no loop type.
INSTANTIATE_TEST_SUITE_P(
    Readings, ArgumentTest,
    ::testing::Values(
        ArgumentCase{"DefaultCurve", engine::ParamMap::Make(), easing::easeOutExpo, 1, nullptr},
        ArgumentCase{"EaseNameInCapitals", uTween::Hash("easeType", "EASEOUTBACK"), easing::easeOutBack, 1,
                     nullptr},
        ArgumentCase{"EaseTypeValue", uTween::Hash("easetype", easing::EaseType::easeInQuad),
                     easing::easeInQuad, 1, nullptr},
        ArgumentCase{"EaseNone", uTween::Hash("easetype", "none"), easing::easeOutExpo, 1, kEaseWarning},
        ArgumentCase{"EasePunch", uTween::Hash("easetype", "punch"), easing::easeOutExpo, 1, kEaseWarning},
        ArgumentCase{"IntegerTime", uTween::Hash("time", 2, "easetype", "linear"), easing::linear, 2,
                     nullptr},
        ArgumentCase{"DoubleTime", uTween::Hash("Time", 2.0, "easetype", "linear"), easing::linear, 2,
                     nullptr},
        ArgumentCase{"UnknownLoopType", uTween::Hash("looptype", "sometimes"), easing::easeOutExpo, 1,
                     kLoopWarning},
        ArgumentCase{"LoopTypeOutOfRange", uTween::Hash("looptype", 7), easing::easeOutExpo, 1, kLoopWarning},
        ArgumentCase{"SpaceByName", uTween::Hash("space", "World"), easing::easeOutExpo, 1, nullptr},
        ArgumentCase{"UnknownSpace", uTween::Hash("space", "galaxy"), easing::easeOutExpo, 1, kSpaceWarning}),
    CaseName());

TEST(uTweenArgs, ModifyArgsLowerCasesKeysAndStoresNumbersAsFloats) {
    engine::ParamMap args{{"easeType", "linear"}, {"Time", 2}, {"delay", 0.5}, {"x", 3.0f}};
    const auto normalised = uTween::ModifyArgs(args);
    // Null is the answer for a refused map, so it is checked before the entries are read.
    ASSERT_NE(normalised, nullptr);
    EXPECT_EQ(normalised->Size(), 4u);
    EXPECT_EQ(normalised->Get("easetype"), engine::Variant("linear"));
    EXPECT_EQ(normalised->Get("time"), engine::Variant(2.0f));
    EXPECT_EQ(normalised->Get("delay"), engine::Variant(0.5f));
    EXPECT_EQ(normalised->Get("x"), engine::Variant(3.0f));
    // The caller's map keeps its keys but holds floats now.
    EXPECT_EQ(args.Get("Time"), engine::Variant(2.0f));

    engine::CaptureLog log;
    // Both keys become "time" once lowered. The map is refused as a whole, with one logged line,
    // and neither value wins.
    engine::ParamMap twice{{"time", 1}, {"TIME", 2}};
    EXPECT_EQ(uTween::ModifyArgs(twice), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(uTweenArgs, HashPairsKeysWithValuesAndRefusesAnOddCount) {
    const auto args = uTween::Hash("x", 1, "looptype", uTween::LoopType::pingPong, "position", Point(3, 4));
    ASSERT_NE(args, nullptr);
    // Hash keeps the integer as it is; the change to float belongs to ModifyArgs.
    EXPECT_EQ(args->Get("x"), engine::Variant(1));
    // An enumerator is stored as its number, so pingPong and a plain 2 are the same argument.
    EXPECT_EQ(args->Get("looptype"), engine::Variant(2));
    // The point travels as an object inside the variant, so its coordinates are compared through
    // equals. Two separate points with equal coordinates do not make equal arguments, as the
    // EqualPointObjects case below shows.
    const auto position = args->Get("position").AsObject<Point>();
    ASSERT_NE(position, nullptr);
    EXPECT_TRUE(position->equals(Point(3, 4)));

    engine::CaptureLog log;
    // "y" has no value to go with it, so Hash returns null and gives no partial map.
    EXPECT_EQ(uTween::Hash("x", 1, "y"), nullptr);
    EXPECT_TRUE(log.Contains("Tween Error: Hash requires an even number of arguments!"));
}

TEST(uTweenArgs, GeneratedIdentifiersAreFreshAndInTheStandardForm) {
    constexpr std::string_view form = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    const std::string first = uTween::GenerateID();
    const std::string second = uTween::GenerateID();
    EXPECT_TRUE(MatchesGuidPattern(first, form)) << first;
    EXPECT_TRUE(MatchesGuidPattern(second, form)) << second;
    EXPECT_NE(first, second);
}

TEST_F(TweenTest, LaunchingChecksItsTarget) {
    // No map: nothing starts.
    uTween::MoveTo(box, nullptr);
    EXPECT_EQ(uTween::Count(), 0);

    // A `target` entry names the object that carries the tween.
    DisplayObject& other = MakeBox("other");
    // The tween is launched on box but lives on `other`: the counts by object and the final x of
    // 10 belong to `other`, and box carries nothing.
    uTween::MoveTo(box, uTween::Hash("x", 10, "target", other));
    EXPECT_EQ(uTween::Count(other), 1);
    EXPECT_EQ(uTween::Count(box), 0);
    // The number 3 can't carry a tween. The launch is dropped with an error and does not fall back
    // to box, or the count would not be 0 after 33 frames.
    uTween::MoveTo(box, uTween::Hash("x", 10, "target", 3));
    EXPECT_TRUE(log().Contains("uTween Error: 'target' must be a display object!"));
    Frames(33);
    EXPECT_EQ(other.x(), 10);
    EXPECT_EQ(uTween::Count(), 0);

    // A disposed object takes no tween.
    other.Dispose();
    // No frame may pass between Dispose and this call: the object is still there until the next
    // frame, so the reference is valid here and would not be later.
    uTween::MoveTo(other, uTween::Hash("x", 20));
    EXPECT_TRUE(log().Contains("uTween Error: the target is disposed!"));
    EXPECT_EQ(uTween::Count(), 0);

    // A tween put on a node without a display object disposes itself.
    engine::Node& bare = display.world.scene.CreateNode("bare");
    // Adds the component directly instead of launching a move, which is how a tween can end up on
    // a node with no display object to move.
    bare.AddComponent<uTween>();
    EXPECT_TRUE(log().Contains("uTween error=========only use in DisplayObject"));
    EXPECT_TRUE(bare.GetComponents<uTween>().empty());
}

// ---- delays, loops, callbacks ----

TEST_F(TweenTest, ALoopWaitsItsDelayAndSaysItStartsBeforeEveryPass) {
    // Delay and pass are 16 frames each. The wait begins in frame 1, so the first pass begins in
    // frame 17 and lands in frame 34. Waiting again brings the next start to frame 50, its landing
    // to 67 and the third start to 83, a period of 33 frames.
    uTween::MoveTo(box, uTween::Hash("x", 10, "time", 0.5f, "delay", 0.5f, "looptype", "loop", "onstart",
                                     "Began", "oncomplete", "Passed"));
    Frames(33);
    EXPECT_GT(box.x(), 9);  // near the end of the first pass
    Frames(1);
    EXPECT_EQ(box.x(), 0);  // landed, then back at the start for the next one
    Frames(60);
    EXPECT_EQ(heard.TimesOf("Began"), (std::vector<float>{17 * kFrame, 50 * kFrame, 83 * kFrame}));
    EXPECT_EQ(heard.TimesOf("Passed"), (std::vector<float>{34 * kFrame, 67 * kFrame}));
    EXPECT_EQ(uTween::Count(), 1);
}

TEST_F(TweenTest, APingPongRunsForthAndBackUntilStopped) {
    // A pass of 0.5 s takes 17 frames, the last of which lands it. Frame 17 therefore shows 10,
    // frame 26 shows 8/16 of the way back and frame 34 shows 0.
    uTween::MoveTo(box, uTween::Hash("x", 10, "time", 0.5f, "looptype", uTween::LoopType::pingPong,
                                     "easetype", "linear", "oncomplete", "Passed"));
    Frames(17);
    EXPECT_EQ(box.x(), 10);
    Frames(9);
    EXPECT_FLOAT_EQ(box.x(), 5);  // halfway back
    Frames(8);
    EXPECT_EQ(box.x(), 0);
    // Brings the total to 34 + 136 = 170 frames, or ten passes. An even number of passes ends at
    // the start, so x is 0 when the tween is stopped.
    Frames(17 * 8);
    EXPECT_EQ(heard.CountOf("Passed"), 10);
    EXPECT_EQ(uTween::Count(), 1);
    uTween::Stop(box);
    EXPECT_EQ(uTween::Count(), 0);
    Frames(5);
    EXPECT_EQ(box.x(), 0);
}

TEST_F(TweenTest, CallbacksGoToTheirReceiverWithTheirParameter) {
    Heard& receiver = display.world.scene.CreateNode("receiver").AddComponent<Heard>();
    // Start has no target and goes to the box's own node; update names a display object and
    // completion a node, so both kinds of target are tried.
    uTween::MoveTo(box, uTween::Hash("x", 10, "time", 0.25f, "onstart", "Began", "onupdate", "Moved",
                                     "oncomplete", "Landed", "oncompletetarget", receiver.node(),
                                     "oncompleteparams", "hello", "onstartparams", 7, "onupdatetarget", box));
    Frames(9);
    EXPECT_EQ(heard.CountOf("Began"), 1);
    // The parameter was given as the integer 7 and arrives as a float, because numbers in the
    // arguments are turned into floats.
    EXPECT_EQ(heard.messages.front().param, engine::Variant(7.0f));
    // Frames 1 to 8 each send one update. Frame 9 lands the tween and sends only the completion.
    EXPECT_EQ(heard.CountOf("Moved"), 8);
    EXPECT_EQ(heard.CountOf("Landed"), 0);
    ASSERT_EQ(receiver.messages.size(), 1u);
    EXPECT_EQ(receiver.messages[0].name, "Landed");
    EXPECT_EQ(receiver.messages[0].param, engine::Variant("hello"));
    // The finished tween had already left the registry when its completion was sent.
    EXPECT_EQ(receiver.messages[0].registered, 0);
}

TEST_F(TweenTest, IsChildSilencesEveryCallback) {
    // The value of "ischild" is false and the callbacks stay silent all the same, so don't read
    // the entry as a switch. The movement itself is not affected.
    uTween::MoveTo(box, uTween::Hash("x", 10, "time", 0.25f, "onstart", "Began", "oncomplete", "Landed",
                                     "ischild", false));
    Frames(9);
    EXPECT_TRUE(heard.messages.empty());
    EXPECT_EQ(box.x(), 10);
}

TEST_F(TweenTest, ACallbackNameThatIsNotTextEndsTheTween) {
    // The launch accepts the number; the error comes in frame 1, when the start callback is due.
    // The tween ends there, before x has moved.
    uTween::MoveTo(box, uTween::Hash("x", 10, "onstart", 5));
    Frames(1);
    EXPECT_TRUE(log().Contains("uTween Error: Callback method references must be passed as a String!"));
    EXPECT_EQ(uTween::Count(), 0);
    Frames(5);
    EXPECT_EQ(box.x(), 0);
}

// ---- conflicts ----

struct ConflictCase {
    const char* name;
    std::function<void(DisplayObject&)> first;
    std::function<void(DisplayObject&)> second;
    int tweensOnceStarted;   // tweens on the object in the frame the second one started
    int runningAtOneSecond;  // registry entries when the first one would have finished
};
// Names the case in test listings.
void PrintTo(const ConflictCase& c, std::ostream* out) {
    *out << c.name;
}

// With no time or curve given, the move takes the default second and would land in frame 33 if
// left alone.
void ToTen(DisplayObject& object) {
    uTween::MoveTo(object, uTween::Hash("x", 10));
}
// Each call passes its own point object with the same coordinates.
void ToTenByPoint(DisplayObject& object) {
    uTween::MoveTo(object, Point(10, 5), 1);
}

class ConflictTest : public TweenTest, public ::testing::WithParamInterface<ConflictCase> {};

// The second move is launched halfway through the first.
TEST_P(ConflictTest, AnIdenticalRequestGivesWayAndAChangedOneReplaces) {
    GetParam().first(box);
    Frames(16);
    // Conflicts are settled when the second tween starts, in frame 17, so the count is taken after
    // one more frame and not straight after the launch.
    GetParam().second(box);
    Frames(1);
    EXPECT_EQ(uTween::Count(box), GetParam().tweensOnceStarted);
    Frames(16);
    // Frame 33 tells which tween survived. If the first one did, it has just landed and the count
    // is 0. If the second replaced it, that one started in frame 17 and runs until frame 49, so
    // the count is 1.
    EXPECT_EQ(uTween::Count(), GetParam().runningAtOneSecond);
}

// Requests are compared entry by entry, so an additional "name" is enough to make a request a
// changed one, and so are two point objects with the same coordinates. A move-by does not compete
// with a move-to: both run until the first lands.
INSTANTIATE_TEST_SUITE_P(
    SecondMove, ConflictTest,
    ::testing::Values(ConflictCase{"Identical", ToTen, ToTen, 1, 0},
                      ConflictCase{"OtherEnd", ToTen,
                                   [](DisplayObject& o) { uTween::MoveTo(o, uTween::Hash("x", 20)); }, 1, 1},
                      ConflictCase{
                          "ExtraKey", ToTen,
                          [](DisplayObject& o) { uTween::MoveTo(o, uTween::Hash("x", 10, "name", "again")); },
                          1, 1},
                      ConflictCase{"EqualPointObjects", ToTenByPoint, ToTenByPoint, 1, 1},
                      ConflictCase{"OtherMethod", ToTen,
                                   [](DisplayObject& o) { uTween::MoveBy(o, uTween::Hash("x", 10)); }, 2, 1}),
    CaseName());

// ---- pause, resume, stop, count ----

TEST_F(TweenTest, APauseInsideTheDelayKeepsTheRestOfTheDelay) {
    // The delay is 32 frames, of which 10 have passed when the pause comes after frame 11. The 64
    // paused frames end at frame 75, and the remaining 22 bring the start to frame 97.
    uTween::MoveTo(box, uTween::Hash("x", 10, "delay", 1, "onstart", "Began"));
    Frames(11);  // 0.3125 s of the delay waited (it began in frame 1)
    uTween::Pause(box);
    uTween::Pause(box);  // already paused: unchanged
    Frames(64);
    EXPECT_TRUE(heard.messages.empty());
    // A paused tween stays in the registry, so Count() alone can't tell whether anything is
    // moving.
    EXPECT_EQ(uTween::Count(), 1);
    uTween::Resume(box);
    Frames(30);
    EXPECT_EQ(heard.TimesOf("Began"), std::vector<float>{97 * kFrame});  // 0.6875 s after resuming
}

TEST_F(TweenTest, APausedTweenHoldsStillAndItsLoopKeepsItsDelay) {
    uTween::MoveTo(box, uTween::Hash("x", 10, "time", 0.25f, "delay", 0.25f, "looptype", "loop", "easetype",
                                     "linear", "onstart", "Began"));
    Frames(13);  // started in frame 9, four steps taken
    uTween::Pause(box);
    const float held = box.x();
    // The steps in frames 10 to 13 show 0, 1, 2 and 3 eighths of the way, so x is held at 3.75.
    EXPECT_FLOAT_EQ(held, 10 * 3.0f / 8);
    Frames(32);
    EXPECT_EQ(box.x(), held);
    uTween::Resume(box);
    Frames(15);
    // Four more steps, the pass ended in frame 50, and the next pass waited its whole delay again.
    EXPECT_EQ(heard.TimesOf("Began"), (std::vector<float>{9 * kFrame, 58 * kFrame}));
}

TEST_F(TweenTest, StopEndsEveryTweenOnEveryTarget) {
    DisplayObject& second = MakeBox("second");
    DisplayObject& third = MakeBox("third");
    for (DisplayObject* object : {&box, &second, &third}) {
        uTween::MoveTo(*object, uTween::Hash("x", 10, "easetype", "linear"));
    }
    Frames(5);
    EXPECT_EQ(uTween::Count(), 3);
    uTween::Stop();
    EXPECT_EQ(uTween::Count(), 0);
    Frames(5);
    for (DisplayObject* object : {&box, &second, &third}) {
        EXPECT_EQ(uTween::Count(*object), 0);
        // Stopping leaves an object where its last step put it: frame 5 showed 4/32 of 10 = 1.25,
        // and the tween neither lands nor goes back.
        EXPECT_FLOAT_EQ(object->x(), 10 * 4.0f / 32);
    }
}

TEST_F(TweenTest, TypeFiltersCountPauseAndStopTheMatchingKinds) {
    DisplayObject& from = MakeBox("from");
    DisplayObject& offsets = MakeBox("offsets");
    uTween::MoveTo(box, uTween::Hash("x", 10, "name", "slide"));
    // Counted under "moveto" below, together with the plain move-to, so pausing or stopping that
    // kind affects this one too.
    uTween::MoveFrom(from, uTween::Hash("x", 10));
    uTween::MoveBy(offsets, uTween::Hash("x", 10, "name", "slide"));
    uTween::MoveAdd(offsets, uTween::Hash("y", 10));

    // The launches are registered at once, before a frame has run. A filter matches the beginning
    // of a tween's kind and method and ignores case: "move" finds the four, "mo" the two on
    // `offsets`, and "moveby" and "moveadd" one each.
    EXPECT_EQ(uTween::Count(), 4);
    EXPECT_EQ(uTween::Count("move"), 4);
    EXPECT_EQ(uTween::Count("MoveTo"), 2);
    EXPECT_EQ(uTween::Count("moveby"), 1);
    EXPECT_EQ(uTween::Count("moveadd"), 1);
    EXPECT_EQ(uTween::Count("movetox"), 0);  // longer than "move" + "to"
    EXPECT_EQ(uTween::Count("scale"), 0);
    EXPECT_EQ(uTween::Count(offsets), 2);
    EXPECT_EQ(uTween::Count(offsets, "moveadd"), 1);
    EXPECT_EQ(uTween::Count(offsets, "mo"), 2);

    Frames(2);
    uTween::Pause("moveto");
    // Positions are noted after two steps so that a tween that kept running would show up as a
    // change; only the two move-to tweens are paused.
    const float boxHeld = box.x();
    const float fromHeld = from.x();
    Frames(4);
    EXPECT_EQ(box.x(), boxHeld);
    EXPECT_EQ(from.x(), fromHeld);
    EXPECT_GT(offsets.y(), 5);  // each step sets the whole point: the later move-add decides
    uTween::Resume("moveto");
    Frames(1);
    EXPECT_GT(box.x(), boxHeld);

    uTween::StopByName("slide");
    // The name was given to the move on box and to the move-by on `offsets`. The move-from and the
    // move-add have no name and remain.
    EXPECT_EQ(uTween::Count(), 2);
    EXPECT_EQ(uTween::Count(box), 0);
    EXPECT_EQ(uTween::Count(offsets, "moveby"), 0);
    uTween::Stop("moveadd");
    EXPECT_EQ(uTween::Count(), 1);
    // `from` has a tween but not one of this name, so the call must leave it running.
    uTween::StopByName(from, "other");
    EXPECT_EQ(uTween::Count(from), 1);
    // Without arguments both calls reach each remaining tween. No frame lies between them, so the
    // move-from loses no time and still lands within the 40 frames, back at its first x of 0.
    uTween::Pause();
    uTween::Resume();
    Frames(40);
    EXPECT_EQ(from.x(), 0);
    EXPECT_EQ(uTween::Count(), 0);
}

// ---- targets that go away ----

enum class Removal { DestroyNode, DisposeObject, DestroyParent };

struct RemovalCase {
    const char* name;
    // How the object is taken away; for DestroyParent the object itself is not touched, only the
    // node above it.
    Removal removal;
};
// Names the case in test listings.
void PrintTo(const RemovalCase& c, std::ostream* out) {
    *out << c.name;
}

class RemovalTest : public TweenTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTest, ATweenEndsWithItsTarget) {
    engine::Node& parent = display.world.scene.CreateNode("parent");
    DisplayObject& object = display.Make<DisplayObject>("object", &parent);
    // The move loops, so it would not end by itself, and its updates go to the box's node, which
    // outlives the object and can still record a late one.
    uTween::MoveTo(
        object, uTween::Hash("x", 10, "looptype", "loop", "onupdate", "Moved", "onupdatetarget", box.node()));
    Frames(3);
    switch (GetParam().removal) {
        case Removal::DestroyNode:
            object.node().Destroy();
            break;
        case Removal::DisposeObject:
            object.Dispose();
            break;
        case Removal::DestroyParent:
            parent.Destroy();
            break;
    }
    // Taken after the removal but before the next frame, while the object still exists. One frame
    // later the Ref must be empty and the tween gone from the registry.
    const engine::Ref<DisplayObject> gone(&object);
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(uTween::Count(), 0);
    Frames(5);
    // One update for each of the three frames before the removal, and none in the six frames after
    // it.
    EXPECT_EQ(heard.CountOf("Moved"), 3);
}

INSTANTIATE_TEST_SUITE_P(Targets, RemovalTest,
                         ::testing::Values(RemovalCase{"DestroyNode", Removal::DestroyNode},
                                           RemovalCase{"DisposeObject", Removal::DisposeObject},
                                           RemovalCase{"DestroyParent", Removal::DestroyParent}),
                         CaseName());

// ---- changes from inside callbacks ----

enum class Change { StopOwn, StopAll, DisposeOwnTarget, DisposeNextTarget, LaunchOnOwnTarget, StopNext };

struct ReentrancyCase {
    const char* name;
    // "S", "U" or "C", the message names given to the start, update and completion callbacks
    // below.
    const char* when;  // the callback of the middle object's tween that makes the change
    Change change;
    float firstX, middleX, lastX;      // NaN: disposed
    // Heard notes the registry size before `react` runs, so this number does not include what the
    // change itself adds or stops.
    int middleRegisteredAtCompletion;  // -1: no completion
};
// Names the case in test listings.
void PrintTo(const ReentrancyCase& c, std::ostream* out) {
    *out << c.name;
}

class ReentrancyTest : public TweenTest, public ::testing::WithParamInterface<ReentrancyCase> {};

// Three objects, each with a 0.25 s linear move to x = 10; the middle one's callback changes tweens while
// the frame's tweens are being stepped.
TEST_P(ReentrancyTest, ACallbackMayChangeTweensWhileTheyAreStepped) {
    const ReentrancyCase& c = GetParam();
    DisplayObject& first = box;
    DisplayObject& middle = MakeBox("middle");
    DisplayObject& last = MakeBox("last");
    // The middle one's callbacks go to a node of their own, which outlives the object.
    Heard& middleHeard = display.world.scene.CreateNode("middleEar").AddComponent<Heard>();
    // Some cases dispose these two, so they are watched through Refs, which turn empty when the
    // object is gone; the plain references would dangle after that.
    const engine::Ref<DisplayObject> middleRef(&middle);
    const engine::Ref<DisplayObject> lastRef(&last);
    for (DisplayObject* object : {&first, &middle, &last}) {
        auto args = uTween::Hash("x", 10, "time", 0.25f, "easetype", "linear", "onstart", "S", "onupdate",
                                 "U", "oncomplete", "C");
        if (object == &middle) {
            for (const char* key : {"onstarttarget", "onupdatetarget", "oncompletetarget"}) {
                // Only the middle object's messages are redirected here. The other two report to
                // their own nodes, so they can't trigger the change.
                args->Set(key, engine::Ref<engine::Node>(middleHeard.node()));
            }
        }
        uTween::MoveTo(*object, args);
    }
    // Lets the change happen once: "U" arrives on each step, and without the flag a stop or
    // dispose would be repeated.
    bool changed = false;
    middleHeard.react = [&](const std::string& name) {
        if (changed || name != c.when) {
            return;
        }
        changed = true;
        switch (c.change) {
            case Change::StopOwn:
                uTween::Stop(middle);
                break;
            case Change::StopAll:
                uTween::Stop();
                break;
            case Change::DisposeOwnTarget:
                middle.Dispose();
                break;
            case Change::DisposeNextTarget:
                last.Dispose();
                break;
            case Change::LaunchOnOwnTarget:
                // Launched without callbacks or a curve, so it sends no second "C", and it still
                // lands exactly on 50 because it is a move-to.
                uTween::MoveTo(middle, uTween::Hash("x", 50, "time", 0.25f));
                break;
            case Change::StopNext:
                uTween::Stop(last);
                break;
        }
    };
    // The moves land in frame 9, and one launched at that moment needs about as long again, so
    // after 40 frames nothing may be left.
    Frames(40);
    // Without this a case whose callback never came would look like one where the change did no
    // harm.
    EXPECT_TRUE(changed);
    EXPECT_EQ(uTween::Count(), 0);
    auto expectX = [](const engine::Ref<DisplayObject>& object, float x, const char* which) {
        if (std::isnan(x)) {
            EXPECT_FALSE(object) << which;
        } else {
            ASSERT_TRUE(object) << which;
            EXPECT_FLOAT_EQ(object->x(), x) << which;
        }
    };
    expectX(engine::Ref<DisplayObject>(&first), c.firstX, "first");
    expectX(middleRef, c.middleX, "middle");
    expectX(lastRef, c.lastX, "last");
    // A list rather than a single number, so that a completion sent twice fails the test as well.
    std::vector<int> registered;
    for (const Heard::Message& message : middleHeard.messages) {
        if (message.name == "C") {
            registered.push_back(message.registered);
        }
    }
    EXPECT_EQ(registered, c.middleRegisteredAtCompletion < 0
                              ? std::vector<int>{}
                              : std::vector<int>{c.middleRegisteredAtCompletion});
}

// NaN can't be mistaken for a position, but it compares unequal even to itself, hence the
// std::isnan in expectX.
constexpr float kGone = std::numeric_limits<float>::quiet_NaN();

// The tweens step in the order they were launched. The first update shows progress 0, so stopping
// there leaves the middle object at 0. StopNextInComplete acts in frame 9 before the last tween
// has stepped, so that one keeps 7/8 of 10 = 8.75 from frame 8. When the middle tween completes,
// one tween is still registered, or none if the last object was disposed.
INSTANTIATE_TEST_SUITE_P(
    Changes, ReentrancyTest,
    ::testing::Values(
        ReentrancyCase{"StopOwnInUpdate", "U", Change::StopOwn, 10, 0, 10, -1},
        ReentrancyCase{"StopAllInStart", "S", Change::StopAll, 0, 0, 0, -1},
        ReentrancyCase{"DisposeOwnTargetInUpdate", "U", Change::DisposeOwnTarget, 10, kGone, 10, -1},
        ReentrancyCase{"DisposeNextTargetInUpdate", "U", Change::DisposeNextTarget, 10, 10, kGone, 0},
        // The first one completed before, the last one completes after the middle one.
        ReentrancyCase{"LaunchOnOwnTargetInComplete", "C", Change::LaunchOnOwnTarget, 10, 50, 10, 1},
        ReentrancyCase{"StopNextInComplete", "C", Change::StopNext, 10, 10, 10 * 7.0f / 8, 1}),
    CaseName());

// ---- turning toward a look target ----

TEST_F(TweenTest, LookUpdateTurnsTheNodeTowardItsTargetWithoutOvershoot) {
    Frames(1);  // a frame delta to damp over
    engine::Node& node = box.node();
    node.setPosition({0, 0, 0});
    // Seen from the origin, (1, 1) lies at 45 degrees, which is the limit for the turns below.
    engine::ParamMap args{{"looktarget", engine::Vec3{1, 1, 0}}};
    uTween::LookUpdate(node, args);
    const float firstTurn = node.rotation();
    EXPECT_GT(firstTurn, 0);
    // One call covers only part of the angle, because the turn is damped over the frame delta.
    EXPECT_LT(firstTurn, 45);
    for (int i = 0; i < 50; ++i) {
        uTween::LookUpdate(node, args);
        // Approaching the angle from below must not swing past it; the extra 0.0001 only allows
        // for float rounding.
        EXPECT_LE(node.rotation(), 45.0001f);
    }
    EXPECT_NEAR(node.rotation(), 45, 0.01f);

    // A turn kept to another axis than the view axis turns nothing; neither does a point.
    node.setRotation(0);
    engine::ParamMap otherAxis{{"looktarget", engine::Vec3{1, 1, 0}}, {"axis", "x"}};
    uTween::LookUpdate(node, otherAxis);
    // A Point is not a Vec3. It is ignored without turning the node, unlike the missing entry
    // below, which logs an error.
    engine::ParamMap point{{"looktarget", std::make_shared<Point>(1, 1)}};
    uTween::LookUpdate(node, point);
    EXPECT_EQ(node.rotation(), 0);

    engine::ParamMap none{{"time", 1}};
    uTween::LookUpdate(node, none);
    EXPECT_TRUE(log().Contains("uTween Error: LookUpdate needs a 'looktarget' property!"));
}

TEST_F(TweenTest, AMoveWithALookTargetTurnsWhileItRuns) {
    engine::Node& mark = display.world.scene.CreateNode("mark");
    mark.setPosition({-10, 0, 0});
    // The look target may also be a node, here one far to the left of the box.
    uTween::MoveTo(box, uTween::Hash("x", 10, "looktarget", mark));
    Frames(10);
    // Facing the mark means turning roughly half a circle from 0, and ten frames must bring the
    // node past a quarter. The absolute value accepts a turn in either direction.
    EXPECT_GT(std::abs(box.node().rotation()), 90);
}

}  // namespace
