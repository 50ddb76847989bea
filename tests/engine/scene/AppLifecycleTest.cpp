/*
 * Plays scripted window events into a headless world and checks which lifecycle hooks a component
 * hears and what happens to game time. A script is set on the backend before the frames run, and
 * each event takes effect in the frame numbered at the start of its line. Frames count from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/scene/AppLifecycle.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/HookRecorder.h"

namespace {

using Heard = std::map<std::int64_t, std::vector<std::string>>;

// A script that does not parse fails the test with the parser's message, but an empty one is
// returned so that the run can go on.
engine::InputScript Script(std::string_view text) {
    std::string error;
    auto script = engine::InputScript::Parse(text, error);
    EXPECT_TRUE(script) << error;
    return script.value_or(engine::InputScript());
}

TEST(AppPauseTest, RaisesOnePauseAndOneResumeHoweverTheWindowChangesCombine) {
    struct Case {
        const char* script;
        Heard heard;
    };
    // Losing focus or being minimised is enough to pause, and resuming needs both undone. In the
    // third script the restore in frame 2 therefore raises nothing, as focus is still away until
    // frame 3. Repeated events are not heard again.
    const std::vector<Case> cases = {
        {"1 focus-lost\n1 minimise\n3 restore\n3 focus-gained",
         {{1, {"blur", "pause"}}, {3, {"focus", "resume"}}}},
        {"1 minimise\n2 focus-lost\n3 focus-gained\n4 restore",
         {{1, {"pause"}}, {2, {"blur"}}, {3, {"focus"}}, {4, {"resume"}}}},
        {"1 focus-lost\n2 restore\n3 focus-gained", {{1, {"blur", "pause"}}, {3, {"focus", "resume"}}}},
        {"1 minimise\n2 minimise\n3 restore\n4 restore", {{1, {"pause"}}, {3, {"resume"}}}},
    };
    for (const Case& c : cases) {
        HeadlessWorld world;
        auto& recorder = world.scene.CreateNode("app").AddComponent<HookRecorder>();
        world.backend.SetInputScript(Script(c.script));
        EXPECT_EQ(HeardByFrame(world, recorder, 6), c.heard) << c.script;
        EXPECT_FALSE(world.scene.lifecycle().paused()) << c.script;
    }
}

// Frames of a quarter second, exact in binary, so game times compare exactly.
class AppLifecycleTest : public ::testing::Test {
  protected:
    AppLifecycleTest() { recorder = &world.scene.CreateNode("app").AddComponent<HookRecorder>(); }

    HeadlessWorld world{480, 800, 0.25};
    HookRecorder* recorder = nullptr;
};

TEST_F(AppLifecycleTest, NoGameTimePassesWhilePausedAndNoneIsMadeUpOnResume) {
    int waitDoneAtFrame = -1;
    // While a frame runs, the count already includes it, so one less gives its number counted from
    // 0.
    recorder->WaitSeconds(2, [&] { waitDoneAtFrame = static_cast<int>(world.clock.frameCount()) - 1; });
    world.backend.SetInputScript(Script("5 focus-lost\n5 minimise\n12 restore\n12 focus-gained"));
    world.Frames(5);
    EXPECT_EQ(world.scene.time(), 1.25f);
    world.Frames(7);  // frames 5 to 11 run paused
    EXPECT_TRUE(world.scene.lifecycle().paused());
    EXPECT_EQ(world.scene.time(), 1.25f);
    EXPECT_EQ(world.scene.deltaTime(), 0);
    EXPECT_EQ(world.clock.frameCount(), 12);  // frames are still counted
    // Real time keeps running through the pause: 12 frames of 0.25 make 3 seconds, against 1.25 of
    // game time.
    EXPECT_EQ(world.clock.realTime(), 3);
    EXPECT_EQ(waitDoneAtFrame, -1);
    world.Frames(1);
    EXPECT_EQ(world.scene.time(), 1.5f);  // one frame on from where it stood
    world.Frames(3);
    EXPECT_EQ(waitDoneAtFrame, 14);  // due at frame 7 of a run that never paused, 7 paused frames later
}

TEST_F(AppLifecycleTest, AQuitEndsTheRunBeforeItsFrameAndIsRaisedOnce) {
    world.backend.SetInputScript(Script("3 quit\n3 quit\n4 focus-lost"));
    int framesRun = 0;
    // BeginFrame returns false at the quit, so only frames 0 to 2 run; the limit of 10 ends the
    // loop should that fail.
    for (int frame = 0; frame < 10 && world.backend.BeginFrame(world.scene); ++frame) {
        world.scene.RunFrame();
        world.backend.EndFrame(world.scene);
        ++framesRun;
    }
    EXPECT_EQ(framesRun, 3);
    EXPECT_EQ(recorder->Take(), std::vector<std::string>{"quit"});
    // Quitting again by hand raises nothing, since the quit was already heard, and no further
    // frame begins.
    world.scene.lifecycle().Quit();
    EXPECT_TRUE(recorder->Take().empty());
    EXPECT_FALSE(world.backend.BeginFrame(world.scene));
}

}  // namespace
