// The bot plays the real game through the pointer, and what it played keeps every rule of play.

#include <gtest/gtest.h>

#include <string>

#include "app/Autoplay.h"
#include "content/StageTemplates.h"
#include "engine/base/Random.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Node.h"
#include "game/MainPage.h"
#include "game/PlayTrace.h"
#include "pages/RunState.h"
#include "services/GameData.h"
#include "services/publicMethods.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempFolder.h"
#include "tools/trace_check/TraceChecker.h"

namespace {

GameStage& TracedGame(engine::Scene& scene, const engine::DataFolder& data, PlayTrace& trace) {
    GameStage& stage = content::StageTemplates::BuildGame(scene, data);
    MainPage::TraceOn(stage, &trace);
    return stage;
}

class AutoplayTest : public ::testing::Test {
  protected:
    AutoplayTest() {
        // The run state is static and outlives a test, so it is reset before and after each one to
        // keep results from leaking between tests.
        RunState::Reset();
        world.calendar.SetUtc(2026, 12, 1, 10);
        publicMethods::Attach(&preferences, &world.calendar);
    }
    ~AutoplayTest() override { RunState::Reset(); }

    std::string Trace() const {
        // The limit passed is 2^26 bytes, 64 MiB; a read that yields nothing becomes an empty
        // string.
        return engine::AtomicFile::Read(tracePath, std::size_t{1} << 26).value_or(std::string());
    }

    TempFolder folder;
    engine::DataFolder data{folder.path()};
    engine::PreferenceStore preferences{data.preferencesFile()};
    std::string tracePath = (folder.path() / "trace.jsonl").string();
    PlayTrace trace{tracePath};
    // Declared last and so destroyed first, while the trace, data and preferences handed to the
    // game still exist.
    HeadlessWorld world;
};

TEST_F(AutoplayTest, ASeededBotClearsLevelAfterLevelAndItsTraceKeepsTheRules) {
    GameStage& stage = TracedGame(world.scene, data, trace);
    const auto& bot = world.scene.CreateNode("Autoplay").AddComponent<Autoplay>(stage, 0.1f);
    // Ten-second steps, up to ten minutes of play, until two levels are cleared.
    TraceChecker checker;
    // The bound makes a bot that gets stuck fail the expectations below instead of running
    // forever. A step of 600 frames is ten seconds at 60 frames a second.
    for (int step = 0; step < 60; ++step) {
        world.Frames(600);
        // Trace returns the whole file from its start, so each step needs a new checker; a reused
        // one would count the earlier lines again.
        checker = TraceChecker();
        checker.CheckAll(Trace());
        // The contains test comes first because at throws for a missing key, and no level is
        // cleared in the early steps.
        if (checker.counts().contains("clear") && checker.counts().at("clear") >= 2) {
            break;
        }
    }
    EXPECT_EQ(checker.problems(), std::vector<std::string>{});
    // A copy that may be changed, since operator[] inserts a missing key: an event that never
    // occurred then reads as 0 and fails its expectation instead of throwing.
    auto counts = checker.counts();
    EXPECT_GE(counts["clear"], 2);
    EXPECT_GE(counts["link"], 80);  // two boards of 40 pairs, less what the hammer took
    EXPECT_GT(counts["wrong"], 0);
    EXPECT_GT(counts["tool"], 0);
    EXPECT_GT(counts["hammer"], 0);
    EXPECT_GE(bot.pairs(), counts["link"]);
}

}  // namespace
