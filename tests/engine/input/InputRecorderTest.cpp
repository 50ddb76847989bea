/*
 * Records a run's input as text and checks that the text is exact and that replaying it has the
 * same effect. Input reaches the recorder through the scene, which reports to it from
 * SetInputRecorder on until it is given null. Positions are written in design units, which lets a
 * recording made on one screen drive another. The last test covers the clock that gives frames
 * their lengths from a list of steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/SteppedClock.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyQueue.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Camera.h"
#include "engine/scene/AppLifecycle.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/HookRecorder.h"

namespace {

using Heard = std::map<std::int64_t, std::vector<std::string>>;

engine::InputScript ParseRecordingOrFail(std::string_view text) {
    std::string error;
    auto script = engine::InputScript::Parse(text, error);
    EXPECT_TRUE(script) << error;
    // A failed parse has already failed the test through EXPECT_TRUE; the empty script lets the
    // caller finish. ASSERT_TRUE cannot be used in a function that returns a value.
    return script.value_or(engine::InputScript());
}

// A letterboxed 600 x 800 screen whose camera shows the design space 60 pixels in from the left, with
// a 1 x 1 target about the design point (340, 500).
class RecordedWorld {
  public:
    RecordedWorld() {
        // 0.6 of the height 800 is a view 480 pixels wide, centred on the 600-pixel screen with 60
        // pixels on each side.
        world.AddCamera().setAspect(0.6f);
        engine::Node& target = world.scene.CreateNode("target");
        target.setLocalPosition({1, -1, 0});
        target.AddComponent<engine::BoxCollider>(engine::Vec2{1, 1});
        hooks = &target.AddComponent<HookRecorder>();
    }

    HeadlessWorld world{600, 800};
    HookRecorder* hooks = nullptr;
};

TEST(InputRecorderTest, WritesWhatEveryEntryPointReceivedInDesignUnitsWithTheFramesLengths) {
    RecordedWorld recorded;
    HeadlessWorld& world = recorded.world;
    engine::InputRecorder recorder(world.scene);
    world.scene.SetInputRecorder(&recorder);
    // A script, the backend's own pointer and the lifecycle's window reports all reach the recorder.
    world.backend.SetInputScript(ParseRecordingOrFail("1 down 340 500\n2 key h\n3 up 340 500\n"));
    world.Frames(2);
    // Screen x 300 less the 60-pixel margin is design x 240, as the text below shows.
    world.Press(300, 400);  // the centre of the design space
    // A step line appears when the frame length changes, not for each frame: frames 1, 3 and 5
    // have none.
    world.clock.setFrameDelta(0.05);
    world.Frames(2);
    world.scene.lifecycle().SetFocused(false);
    world.scene.lifecycle().SetMinimised(true);
    world.clock.setFrameDelta(1.0 / 60.0);
    world.Frames(1);
    world.scene.lifecycle().SetMinimised(false);
    world.scene.lifecycle().SetFocused(true);
    world.Frames(1);
    EXPECT_EQ(recorder.Text(),
              "0 step 0.016666666666666666\n"
              "1 down 340 500\n"
              "2 step 0.05\n"
              "2 down 240 400\n"
              "2 key h\n"
              "3 up 340 500\n"
              "4 step 0.016666666666666666\n"
              "4 focus-lost\n"
              "4 minimise\n"
              "5 restore\n"
              "5 focus-gained\n"
              "6 end\n");
}

TEST(InputRecorderTest, AQuitEndsTheRecordingWithoutAnEndLineAndAPointerWithoutACameraIsLeftOut) {
    HeadlessWorld world;
    engine::InputRecorder recorder(world.scene);
    world.scene.SetInputRecorder(&recorder);
    world.Press(10, 10);
    world.Frames(2);
    // Frames 0 and 1 have run, so the quit belongs to frame 2.
    world.scene.lifecycle().Quit();
    EXPECT_EQ(recorder.Text(), "0 step 0.016666666666666666\n2 quit\n");
    EXPECT_EQ(world.log.Count("input recorder: frame 0: no camera to place the pointer by; not recorded"), 1);
    // Once the scene stops reporting, nothing more is written.
    world.scene.SetInputRecorder(nullptr);
    world.scene.keys().Push(engine::Key::Escape);
    world.Frames(1);
    EXPECT_EQ(recorder.Text(), "0 step 0.016666666666666666\n2 quit\n");
}

TEST(InputRecorderTest, ItsRecordingReplaysTheSameHooksOnAnotherScreen) {
    RecordedWorld original;
    engine::InputRecorder recorder(original.world.scene);
    original.world.scene.SetInputRecorder(&recorder);
    original.world.backend.SetInputScript(
        ParseRecordingOrFail("1 down 340 500\n2 move 342 503\n4 up 341 501\n"
                             "6 down 20 20\n7 up 20 20\n8 key enter\n9 focus-lost\n"));
    const Heard heard = HeardByFrame(original.world, *original.hooks, 12);

    // This view fills the 480-pixel screen with no margin, so equal hooks show that the recording
    // does not depend on screen pixels.
    HeadlessWorld replay(480, 800);
    replay.AddCamera();
    engine::Node& target = replay.scene.CreateNode("target");
    target.setLocalPosition({1, -1, 0});
    target.AddComponent<engine::BoxCollider>(engine::Vec2{1, 1});
    HookRecorder& hooks = target.AddComponent<HookRecorder>();
    replay.backend.SetInputScript(ParseRecordingOrFail(recorder.Text()));
    EXPECT_EQ(HeardByFrame(replay, hooks, 12), heard);
    // Two runs that heard nothing would also be equal; this shows that the last scripted action
    // did arrive.
    EXPECT_EQ(heard.at(9), (std::vector<std::string>{"blur", "pause"}));
}

TEST(SteppedClockTest, FramesLastTheirStepsLengthFromItsFrameOn) {
    // Frames without an entry keep the latest length: frame 1 lasts 0.02 like frame 0, and frame 4
    // lasts 0.001 like frame 3.
    engine::SteppedClock clock({{0, 0.02}, {2, 0.05}, {3, 0.001}, {5, 0.1}});
    std::vector<double> lengths;
    for (int frame = 0; frame < 7; ++frame) {
        clock.Tick();
        lengths.push_back(clock.realDeltaSeconds());
    }
    EXPECT_EQ(lengths, (std::vector<double>{0.02, 0.02, 0.05, 0.001, 0.001, 0.1, 0.1}));
    // With no steps at all, a frame lasts 1/60 of a second.
    engine::SteppedClock unstepped({});
    unstepped.Tick();
    EXPECT_EQ(unstepped.realDeltaSeconds(), 1.0 / 60.0);
}

}  // namespace
