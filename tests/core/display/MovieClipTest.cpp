// Sprite-sheet clips: frame sequences forward, backward and looping, the end report, start delays,
// texture windows and the jump operations. Frames are 1/30 s apart, so every frame after a clip's
// first shows the next frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display/MovieClip.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/DisplayWorld.h"

namespace {

using coretest::DisplayWorld;
using coretest::EventLog;
using Norvane::Core::Display::MovieClip;

// Steps a sprite-sheet clip through simulated frames and compares the frame numbers it shows,
// counted from 1, with 0 meaning that none has been shown yet. The clip gets its SpriteRenderer
// before init, which sets up the texture window on that renderer's material. Run advances the
// world and samples the clip after each frame, while `ends` records the completion events. A
// clip's first frame only starts its tick, which is why many expected lists begin with the frame
// the clip already had.
class MovieClipTest : public ::testing::Test {
  protected:
    MovieClipTest() {
        clip.node().AddComponent<engine::SpriteRenderer>();
        clip.addEventListener(MovieClip::MOVIE_COMPLETED, ends.handler());
    }

    // The current frame after each of n frames.
    std::vector<int> Run(int n) {
        std::vector<int> frames;
        for (int i = 0; i < n; ++i) {
            display.world.Frames(1);
            frames.push_back(clip.currentFrame());
        }
        return frames;
    }

    engine::Material& material() { return clip.node().GetComponent<engine::SpriteRenderer>()->material(); }

    DisplayWorld display;
    MovieClip& clip = display.Make<MovieClip>("clip");
    EventLog ends;
};

// With "start" set, init begins playing by itself; without it the clip waits for a play or goto
// call.
std::shared_ptr<engine::ParamMap> StartNow() {
    return engine::ParamMap::Make({{"start", true}});
}

TEST_F(MovieClipTest, PlaysOnceAndReportsTheEnd) {
    clip.init(1, 5, false, false, StartNow());
    EXPECT_EQ(Run(7), (std::vector<int>{0, 1, 2, 3, 4, 5, 5}));
    EXPECT_EQ(ends.lines.size(), 1u);
    clip.play();  // at the last frame: nothing
    EXPECT_EQ(Run(2), (std::vector<int>{5, 5}));
    // Frame 1 is set at once, without waiting for a tick, so the next four frames show 2 to 5 and
    // the end is reported a second time.
    clip.playFromBegin();
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(Run(4), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(ends.lines.size(), 2u);
}

TEST_F(MovieClipTest, LoopingNeverShowsTheLastFrameOrEnds) {
    clip.init(1, 5, false, true, StartNow());
    // With five frames the clip wraps after 4, so frame 5 does not appear and the end is not
    // reported.
    EXPECT_EQ(Run(10), (std::vector<int>{0, 1, 2, 3, 4, 1, 2, 3, 4, 1}));
    EXPECT_TRUE(ends.lines.empty());
}

TEST_F(MovieClipTest, BackwardClipsRunDownToFrameOne) {
    clip.init(1, 5, false, false, engine::ParamMap::Make({{"start", true}, {"reverse", true}}));
    // A reversed clip stands on its last frame as soon as init returns, whereas a forward one
    // stays at 0 until its first step.
    EXPECT_EQ(clip.currentFrame(), 5);
    EXPECT_EQ(Run(6), (std::vector<int>{5, 4, 3, 2, 1, 1}));
    EXPECT_EQ(ends.lines.size(), 1u);

    auto& looping = display.Make<MovieClip>("looping");
    looping.init(1, 5, false, true, engine::ParamMap::Make({{"start", true}, {"reverse", true}}));
    std::vector<int> frames;
    for (int i = 0; i < 9; ++i) {
        display.world.Frames(1);
        frames.push_back(looping.currentFrame());
    }
    // The mirror image of forward looping: it wraps from 2 back to 5, and frame 1 is left out.
    EXPECT_EQ(frames, (std::vector<int>{5, 4, 3, 2, 5, 4, 3, 2, 5}));
}

TEST_F(MovieClipTest, SelfDestroyingClipDisposesInsteadOfReporting) {
    clip.init(1, 2, true, false, StartNow());
    const engine::Ref<MovieClip> ref(&clip);
    // Three frames show 0, 1 and 2, which is the end of this two-frame clip; by the fourth the
    // object is gone.
    display.world.Frames(3);
    EXPECT_TRUE(ends.lines.empty());
    display.world.Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(MovieClipTest, StartDelayHidesTheClipUntilItShowsFrameOne) {
    clip.init(1, 5, false, false, engine::ParamMap::Make({{"start", true}, {"delay", 0.5f}}));
    const auto* renderer = clip.node().GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(clip.node().activeSelf());  // still ticking while hidden
    // 0 means not shown yet. The loop stops at the first visible frame or after 30 frames, which
    // is one second.
    int shownAt = 0;
    for (int frame = 1; frame <= 30 && shownAt == 0; ++frame) {
        display.world.Frames(1);
        if (renderer->enabled()) {
            shownAt = frame;
            EXPECT_EQ(clip.currentFrame(), 1);
        }
    }
    // The first tick (frame 2) starts the delay; the clip shows once more than 0.5 s have passed.
    EXPECT_GE(shownAt, 17);
    // 0.5 s is 15 frames, so 2 + 15 = 17. One more is allowed because the summed frame times may
    // not have passed 0.5 by then.
    EXPECT_LE(shownAt, 18);
}

TEST_F(MovieClipTest, TextureWindowOfASheet) {
    // Three rows of four columns, so the window is 1/4 wide and 1/3 high.
    clip.init(3, 4, false, false);
    EXPECT_FLOAT_EQ(material().mainTextureScale().x, 0.25f);
    EXPECT_FLOAT_EQ(material().mainTextureScale().y, 1.0f / 3);
    // Frame 6 has index 5: column 1 and row 1, giving offsets 1/4 and 1/3. Frame 12 has index 11:
    // column 3 and row 2, giving 3/4 and 2/3.
    clip.setCurrentFrame(6, false);
    EXPECT_FLOAT_EQ(material().mainTextureOffset().x, 0.25f);
    EXPECT_FLOAT_EQ(material().mainTextureOffset().y, 1.0f / 3);
    clip.setCurrentFrame(12, false);
    EXPECT_FLOAT_EQ(material().mainTextureOffset().x, 0.75f);
    EXPECT_FLOAT_EQ(material().mainTextureOffset().y, 2.0f / 3);
}

TEST_F(MovieClipTest, JumpsAndStops) {
    clip.init(2, 5, false, false);
    clip.gotoAndPlay(3);
    EXPECT_EQ(Run(3), (std::vector<int>{3, 4, 5}));

    clip.playAndStopAtFrame(2, 4);
    // The second argument is the stop frame: the clip holds 4 although the sheet has ten frames.
    EXPECT_EQ(Run(5), (std::vector<int>{2, 3, 4, 4, 4}));

    clip.backAndStopAtFrame(8, 6);  // the tick restarts: one frame passes before the first step
    // The clip reads 9 during the frame that restarts the tick, then steps down through 8 and 7
    // and holds at 6.
    EXPECT_EQ(Run(5), (std::vector<int>{9, 8, 7, 6, 6}));

    clip.nextFrame();
    EXPECT_EQ(clip.currentFrame(), 7);
    clip.gotoAndStop(10);
    // Stepping by hand wraps round: 10 goes to 1 here, and prevFrame takes it back to 10.
    clip.nextFrame();
    EXPECT_EQ(clip.currentFrame(), 1);
    clip.prevFrame();
    EXPECT_EQ(clip.currentFrame(), 10);
    EXPECT_EQ(Run(2), (std::vector<int>{10, 10}));  // gotoAndStop stops playing
}

TEST_F(MovieClipTest, OperationsBeforeInitAndOutOfRange) {
    clip.gotoAndStop(3);
    clip.playFromBegin();
    clip.nextFrame();
    EXPECT_EQ(clip.currentFrame(), 0);
    EXPECT_FALSE(clip.isFrameRunning());
    // Before init the calls are ignored without a log entry.
    EXPECT_TRUE(display.world.log.Texts().empty());

    clip.init(1, 3, false, false);
    clip.gotoAndStop(4);
    clip.gotoAndStop(0);
    clip.playAndStopAtFrame(9);
    EXPECT_EQ(clip.currentFrame(), 0);
    EXPECT_FALSE(clip.isFrameRunning());
    // Three calls were refused but only two were logged, so a refusal does not always leave a
    // message.
    EXPECT_EQ(display.world.log.Count("Error===frame>totalFrames"), 2);
}

}  // namespace
