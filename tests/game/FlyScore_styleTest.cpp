// The flying score on the headless world at 60 frames a second, from its template, on a page: the
// flight's time and curve, the landing and its one report of the points, the looks of the flight, and
// disposal before landing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "config/GameConfig.h"
#include "content/EffectTemplates.h"
#include "content/StageTemplates.h"
#include "core/display/CoordinateSystem.h"
#include "core/events/EventData.h"
#include "core/events/EventHandlerFunction.h"
#include "core/utils/TimerEvent.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/FlyScore_style.h"
#include "tests/game/RecordingPage.h"
#include "tests/support/CaseName.h"
#include "tests/support/DisplayWorld.h"
#include "tests/support/GameViewWorld.h"

namespace boardgametest {
namespace {

using Norvane::Core::Events::DataEventHandlerFunction;
using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventData;
using Norvane::Core::Utils::Point;
using Norvane::Core::Utils::TimerEvent;

constexpr double kFlyScoreFrame = 1.0 / 60.0;
// Where the page's flying scores go: the score display.
const Point kScoreDisplay(150, 45);

// Hears the flying score's landing: the points it carries, and where the number was when it landed.
class Landings : public engine::Object {
  public:
    struct Landing {
        std::optional<int> points;
        float x = 0;
        float y = 0;
        float scale = 0;
        float time = 0;
    };

    void Heard(Event& e) {
        Landing landing;
        if (const auto data = e.data().AsObject<EventData>()) {
            if (const int* points = data->data.TryGet<int>()) {
                landing.points = *points;
            }
        }
        if (const auto* flying = dynamic_cast<const FlyScore_style*>(e.dispatcher())) {
            landing.x = flying->x();
            landing.y = flying->y();
            landing.scale = flying->scale();
            landing.time = flying->scene().time();
        }
        heard.push_back(landing);
    }
    DataEventHandlerFunction handler() { return DataEventHandlerFunction::Of<&Landings::Heard>(*this); }

    std::vector<Landing> heard;
};

// Sees the flying score after each of its flight's frames: the fraction flown and its looks then.
class FlightWatch : public engine::Object {
  public:
    struct Frame {
        float percent;
        float angle;
        float x;
        float y;
        float scale;
        float alpha;
        float rotation;
    };

    explicit FlightWatch(const FlyScore_style& flying) : flying(flying) {}

    void Saw(Event& e) {
        const auto para = TimerEvent::ParaOf(e);
        ASSERT_NE(para, nullptr);
        frames.push_back({para->Get("Percent").AsNumber().value_or(-1),
                          para->Get("angle").AsNumber().value_or(-1), flying.x(), flying.y(), flying.scale(),
                          flying.alpha(), flying.rotation()});
    }
    DataEventHandlerFunction handler() { return DataEventHandlerFunction::Of<&FlightWatch::Saw>(*this); }

    const FlyScore_style& flying;
    std::vector<Frame> frames;
};

class FlyScoreTest : public ::testing::Test {
  protected:
    FlyScoreTest() {
        content::StageTemplates::SetSortingLayers(w.world.scene);
        engine::Random::SeedStreams(11);
        page.OnInit(GameConfig::MAIN_INDEX);
    }

    // A flying score on the page, heard by `landings`.
    FlyScore_style& Fly(int score, const Point& from, const Point& to,
                        std::shared_ptr<engine::ParamMap> options = nullptr) {
        FlyScore_style& flying = content::EffectTemplates::FlyScore_link().Instantiate(w.world.scene);
        page.addChild(&flying);
        flying.addEventListener(Event::FLY_SCORE_END, landings.handler());
        flying.init(score, from, to, std::move(options));
        return flying;
    }

    // Frames until the first landing, at most `limit` seconds; the time from now.
    float UntilLanding(float limit = 5) {
        const float start = w.world.scene.time();
        for (int frame = 0; landings.heard.empty() && frame * kFlyScoreFrame < limit; ++frame) {
            w.world.Frames(1);
        }
        return landings.heard.empty() ? -1 : landings.heard.front().time - start;
    }

    void Run(float seconds) { w.world.Frames(static_cast<int>(std::lround(seconds / kFlyScoreFrame))); }

    coretest::DisplayWorld w{kFlyScoreFrame};
    RecordingPage& page = w.Make<RecordingPage>("MainPage");
    Landings landings;
};

struct FlightCase {
    const char* name;
    Point from;
    float maxTime;
    float delay;
    // The flight lands this long after it starts.
    float lands;

    friend void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }
};

class FlyScoreFlightTest : public FlyScoreTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FlyScoreFlightTest, LandsExactlyOnTheDisplayAfterItsTime) {
    const FlightCase c = GetParam();
    const engine::Ref<FlyScore_style> flying(&Fly(
        40, c.from, kScoreDisplay, engine::ParamMap::Make({{"maxTime", c.maxTime}, {"delay", c.delay}})));
    const float lasted = UntilLanding();
    // The timer takes its start on the next frame, and the start delay and the pass each end on the
    // first frame at or past them (a frame later where the clock's float sum falls just short), the
    // pass beginning on the frame after the delay.
    EXPECT_GE(lasted, c.lands);
    EXPECT_LE(lasted, c.lands + 4 * kFlyScoreFrame + 1e-4);
    ASSERT_EQ(landings.heard.size(), 1u);
    EXPECT_EQ(landings.heard[0].points, 40);
    EXPECT_EQ(landings.heard[0].x, kScoreDisplay.x());
    EXPECT_EQ(landings.heard[0].y, kScoreDisplay.y());
    EXPECT_FLOAT_EQ(landings.heard[0].scale, 0.8f);
    w.world.Frames(1);
    EXPECT_FALSE(flying);
    Run(2);
    EXPECT_EQ(landings.heard.size(), 1u);
}

// A quarter of a second per design unit, no less than 0.4 s and no more than "maxTime"; the page's
// flights of a few hundred units last exactly "maxTime", after their delay.
INSTANTIATE_TEST_SUITE_P(Times, FlyScoreFlightTest,
                         ::testing::Values(FlightCase{"OneUnit", Point(151, 45), 1, 0, 0.4f},
                                           FlightCase{"FourHundredUnits", Point(150, 445), 1, 0, 1},
                                           FlightCase{"BetweenTheBounds", Point(150, 47.4f), 1, 0, 0.6f},
                                           FlightCase{"FourUnits", Point(150, 49), 1, 0, 1},
                                           FlightCase{"LongestWithLongestDelay", Point(300, 500), 1.5f, 0.5f,
                                                      2},
                                           FlightCase{"WithDelay", Point(60, 600), 1.2f, 0.3f, 1.5f},
                                           FlightCase{"FromTheBoard", Point(400, 300), 1.25f, 0, 1.25f}),
                         CaseName());

TEST_F(FlyScoreTest, WithoutOptionsAFlightLastsUpToASecond) {
    Fly(20, Point(240, 600), kScoreDisplay);
    const float lasted = UntilLanding();
    EXPECT_GE(lasted, 1);
    EXPECT_LE(lasted, 1 + 2 * kFlyScoreFrame + 1e-4);
    ASSERT_EQ(landings.heard.size(), 1u);
    EXPECT_EQ(landings.heard[0].points, 20);
}

TEST_F(FlyScoreTest, ShowsItsPointsInTheScoreDigits) {
    FlyScore_style& flying = Fly(160, Point(200, 500), kScoreDisplay);
    ASSERT_TRUE(flying.Txt);
    const std::vector<int> digits = GameViewWorld::Digits(*flying.Txt);
    ASSERT_GE(digits.size(), 3u);
    EXPECT_EQ(digits[0], 0);
    EXPECT_EQ(digits[1], 6);
    EXPECT_EQ(digits[2], 1);
    for (const engine::Ref<Num>& place : flying.Txt->NumList) {
        for (const engine::Ref<engine::Node>& picture : place->NumberArray) {
            const auto* sprite = picture->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->region().rfind("ScoreNum", 0), 0u) << sprite->region();
            EXPECT_EQ(sprite->sortingLayerName(), content::EffectTemplates::kEffectLayer);
        }
    }
}

TEST_F(FlyScoreTest, WaitsAtItsStartThenSwingsNearItAndSweepsToTheDisplay) {
    const Point from(100, 600);
    FlyScore_style& flying = Fly(20, from, kScoreDisplay, engine::ParamMap::Make({{"delay", 0.3f}}));
    FlightWatch watch(flying);
    flying.moving2->addEventListener(TimerEvent::TIMER, watch.handler());
    Run(0.25f);
    EXPECT_TRUE(watch.frames.empty());
    EXPECT_EQ(flying.x(), from.x());
    EXPECT_EQ(flying.y(), from.y());
    UntilLanding();
    ASSERT_GT(watch.frames.size(), 30u);
    const float span = Point::distance(from, kScoreDisplay);
    for (const FlightWatch::Frame& frame : watch.frames) {
        const float fromStart = Point::distance(from, Point(frame.x, frame.y));
        const float toEnd = Point::distance(kScoreDisplay, Point(frame.x, frame.y));
        // The swing key stays within 0.22 of the span around the start: the first half lingers there.
        if (frame.percent <= 0.5f) {
            EXPECT_LE(fromStart, 0.23f * span) << frame.percent;
        }
        if (frame.percent >= 0.95f) {
            EXPECT_LE(toEnd, 0.1f * span) << frame.percent;
        }
    }
}

// From the edge columns and the bottom row the swing would carry the number off the screen; it stays
// inside the visible design area instead, on a clipped screen too.
TEST_F(FlyScoreTest, StaysOnTheScreenFromTheBoardsEdges) {
    using Norvane::Core::Display::CoordinateSystem;
    for (const float clipHeight : {0.0f, 640.0f}) {
        CoordinateSystem::Flash_Clip_height = clipHeight;
        const float bottom = clipHeight > 0 ? clipHeight : CoordinateSystem::Flash_DesignHeight;
        for (const Point& from : {Point(455, 600), Point(25, 600), Point(455, bottom - 30)}) {
            landings.heard.clear();
            FlyScore_style& flying = Fly(20, from, kScoreDisplay);
            FlightWatch watch(flying);
            flying.moving2->addEventListener(TimerEvent::TIMER, watch.handler());
            UntilLanding();
            ASSERT_FALSE(watch.frames.empty());
            for (const FlightWatch::Frame& frame : watch.frames) {
                EXPECT_GE(frame.x, 15) << from.x() << "," << from.y() << " at " << frame.percent;
                EXPECT_LE(frame.x, CoordinateSystem::Flash_DesignWidth - 15)
                    << from.x() << " at " << frame.percent;
                EXPECT_LE(frame.y, bottom - 15) << from.y() << " at " << frame.percent;
            }
        }
    }
    CoordinateSystem::Flash_Clip_height = 0;
}

struct LooksCase {
    const char* name;
    bool c_size;
    bool c_alpha;
    bool c_rotation;

    friend void PrintTo(const LooksCase& c, std::ostream* os) { *os << c.name; }
};

class FlyScoreLooksTest : public FlyScoreTest, public ::testing::WithParamInterface<LooksCase> {};

TEST_P(FlyScoreLooksTest, ShrinksFadesAndTurnsOnlyAsItsFlagsSay) {
    const LooksCase c = GetParam();
    FlyScore_style& flying = Fly(
        20, Point(100, 600), kScoreDisplay,
        engine::ParamMap::Make({{"c_size", c.c_size}, {"c_alpha", c.c_alpha}, {"c_rotation", c.c_rotation}}));
    FlightWatch watch(flying);
    flying.moving2->addEventListener(TimerEvent::TIMER, watch.handler());
    UntilLanding();
    ASSERT_GT(watch.frames.size(), 30u);
    for (const FlightWatch::Frame& frame : watch.frames) {
        const float shrunk = 1 - frame.percent * 0.2f;
        EXPECT_FLOAT_EQ(frame.scale, c.c_size ? shrunk : 1) << frame.percent;
        EXPECT_FLOAT_EQ(frame.alpha, c.c_size && c.c_alpha ? shrunk : 1) << frame.percent;
        EXPECT_NEAR(frame.rotation, c.c_rotation ? frame.percent * (1 - 2 * frame.angle) * 90 : 0, 1e-3)
            << frame.percent;
    }
    ASSERT_EQ(landings.heard.size(), 1u);
    EXPECT_FLOAT_EQ(landings.heard[0].scale, 0.8f);
}

// Fading goes with shrinking only.
INSTANTIATE_TEST_SUITE_P(Flags, FlyScoreLooksTest,
                         ::testing::Values(LooksCase{"none", false, false, false},
                                           LooksCase{"size", true, false, false},
                                           LooksCase{"sizeAndAlpha", true, true, false},
                                           LooksCase{"alphaAlone", false, true, false},
                                           LooksCase{"rotation", false, false, true}),
                         CaseName());

TEST_F(FlyScoreTest, DrawsNothingFromTheGameStream) {
    engine::Random::SeedStreams(5);
    const int untouched = engine::Random::Shared().Range(0, 1 << 30);
    engine::Random::SeedStreams(5);
    Fly(20, Point(100, 600), kScoreDisplay, engine::ParamMap::Make({{"maxTime", 1.3f}, {"delay", 0.2f}}));
    UntilLanding();
    EXPECT_EQ(engine::Random::Shared().Range(0, 1 << 30), untouched);
}

struct EarlyEnd {
    const char* name;
    std::function<void(FlyScore_style&, RecordingPage&)> end;

    friend void PrintTo(const EarlyEnd& c, std::ostream* os) { *os << c.name; }
};

class FlyScoreEarlyEndTest : public FlyScoreTest, public ::testing::WithParamInterface<EarlyEnd> {};

TEST_P(FlyScoreEarlyEndTest, CreditsNothing) {
    const engine::Ref<FlyScore_style> flying(&Fly(40, Point(100, 600), kScoreDisplay));
    const engine::Ref<engine::Node> timer(&flying->moving2->node());
    Run(0.5f);
    GetParam().end(*flying, page);
    w.world.Frames(1);
    EXPECT_FALSE(flying);
    EXPECT_FALSE(timer);
    Run(2);
    EXPECT_TRUE(landings.heard.empty());
}

// Disposed itself, with its page's container (which disposes it as a container), or its node destroyed.
INSTANTIATE_TEST_SUITE_P(
    Ways, FlyScoreEarlyEndTest,
    ::testing::Values(
        EarlyEnd{"Disposed", [](FlyScore_style& f, RecordingPage&) { f.Dispose(); }},
        EarlyEnd{"PageDisposed", [](FlyScore_style&, RecordingPage& p) { p.Dispose(); }},
        EarlyEnd{"RemovedAndDisposed", [](FlyScore_style& f, RecordingPage& p) { p.removeChild(&f, true); }},
        EarlyEnd{"NodeDestroyed", [](FlyScore_style& f, RecordingPage&) { f.node().Destroy(); }}),
    CaseName());

}  // namespace
}  // namespace boardgametest
