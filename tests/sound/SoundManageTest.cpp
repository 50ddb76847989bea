// The effects player on the baked clips: sounds by id, waits that block an id, delays that play a
// sound later at full volume, the one-entry-per-tick wait table, mute, pause and disposal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SoundPlayers.h"
#include "core/events/Event.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "tests/support/DisplayWorld.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::AudioCommand;

// Both the step of the worlds and the unit of the time bounds below, so the two stay in agreement.
constexpr float kFrame = 1.0f / 30;

// Gives each test a player with its clock running and reads results from the commands that reached
// the audio backend, not from the player's own state.
class SoundManageTest : public ::testing::Test {
  protected:
    // Frames of 1/30 s: the player's enter-frame tick (every 0.02 s) comes on every frame after the
    // first one it runs in. One frame has run, so the clock has started.
    SoundManageTest() { world.Frames(1); }

    std::vector<std::string> Played() const { return world.backend.PlayedClips(); }
    // Leaves out stop and mute commands, and keeps the volume and muted flag that Played drops.
    std::vector<AudioCommand> OneShots() const {
        std::vector<AudioCommand> shots;
        for (const AudioCommand& command : world.backend.audio()) {
            if (command.kind == AudioCommand::Kind::PlayOneShot) {
                shots.push_back(command);
            }
        }
        return shots;
    }
    // Asks for a firework (wait 0.4 s) before each of `frames` frames; the times of the requests
    // that sounded.
    std::vector<float> RequestFireworkEachFrame(int frames) {
        std::vector<float> sounded;
        for (int i = 0; i < frames; ++i) {
            const std::size_t before = Played().size();
            // Taken before the frame runs, since Frames moves the time on.
            const float now = world.scene.time();
            sound.PlaySound(11, 1, 0.4f);
            world.Frames(1);
            // A blocked request adds no clip, so only a longer list means that this one sounded.
            if (Played().size() > before) {
                sounded.push_back(now);
            }
        }
        return sounded;
    }

    // Must stay above `sound`: members are built in order of declaration, and the player is
    // instantiated into this world's scene.
    HeadlessWorld world{480, 800, kFrame};
    SoundManage& sound = content::SoundPlayers::sound().Instantiate(world.scene);
};

// Without a wait or a delay a sound makes no entry in the table, so there is nothing for the tick
// to do and it is not started.
TEST_F(SoundManageTest, TheButtonSoundIsNeverBlocked) {
    sound.PlaySound(1);
    sound.PlaySound(1);
    world.Frames(1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"button", "button"}));
    EXPECT_TRUE(sound.WaitHash().empty());
    EXPECT_FALSE(sound.isFrameRunning());
}

TEST_F(SoundManageTest, ADelayedSoundPlaysOnceLaterAtFullVolume) {
    sound.PlaySound(2, 0.3f, 0, 0.01f);
    sound.PlaySound(2, 0.3f, 0, 0.01f);  // pending already: ignored, not queued
    world.Frames(1);
    EXPECT_TRUE(Played().empty());
    // More frames than the delay needs, so that a second, queued play would show up as well.
    world.Frames(4);
    ASSERT_EQ(OneShots().size(), 1u);
    EXPECT_EQ(OneShots()[0].clip, "select");
    EXPECT_FLOAT_EQ(OneShots()[0].volume, 1.0f);
    EXPECT_TRUE(sound.WaitHash().empty());
}

TEST_F(SoundManageTest, StoppingADelayedSoundBeforeItPlaysCancelsIt) {
    sound.PlaySound(2, 1, 0, 0.01f);
    sound.StopSound(2);
    // Removing the last entry stops the tick at once, without waiting for a tick that finds the
    // table empty.
    EXPECT_FALSE(sound.isFrameRunning());
    world.Frames(5);
    EXPECT_TRUE(Played().empty());
}

TEST_F(SoundManageTest, AFireworkSoundsOnceWithinItsWaitAndAgainAfterIt) {
    // 20 frames are about 0.67 s: room for one wait of 0.4 s but not for two, hence two sounds.
    const std::vector<float> sounded = RequestFireworkEachFrame(20);
    ASSERT_EQ(sounded.size(), 2u);
    const float gap = sounded[1] - sounded[0];
    EXPECT_GT(gap, 0.4f);
    EXPECT_LE(gap, 0.4f + 2 * kFrame + 1e-4f);  // freed on the first tick past the wait
}

TEST_F(SoundManageTest, ADelayedSoundWithAWaitBlocksItsIdOnceItHasPlayed) {
    sound.PlaySound(12, 0.2f, 0.4f, 0.01f);
    world.Frames(3);
    ASSERT_EQ(Played(), std::vector<std::string>{"fireworks2"});
    EXPECT_FLOAT_EQ(OneShots()[0].volume, 1.0f);
    sound.PlaySound(12, 1, 0.4f);
    world.Frames(1);
    EXPECT_EQ(Played().size(), 1u);
    ASSERT_TRUE(sound.WaitHash().contains(12));
    // The entry outlives its sound: with delayTime at 0 it has nothing left to play and only holds
    // the id for the wait.
    EXPECT_EQ(sound.WaitHash().at(12).delayTime, 0);
}

TEST_F(SoundManageTest, MutedEffectsKeepTheirIdsBlocked) {
    sound.Mute();
    sound.PlaySound(11, 1, 0.4f);
    sound.PlaySound(11, 1, 0.4f);
    world.Frames(1);
    // The muted request still reaches the backend, flagged as muted, and the second one is blocked
    // as usual.
    ASSERT_EQ(OneShots().size(), 1u);
    EXPECT_TRUE(OneShots()[0].muted);
    sound.UnMute();
    sound.PlaySound(11, 1, 0.4f);
    world.Frames(1);
    EXPECT_EQ(OneShots().size(), 1u);
    // With the two frames above this makes 16 frames, about 0.53 s, which is past the 0.4 s wait.
    world.Frames(14);
    sound.PlaySound(11, 1, 0.4f);
    world.Frames(1);
    ASSERT_EQ(OneShots().size(), 2u);
    EXPECT_FALSE(OneShots()[1].muted);
}

TEST_F(SoundManageTest, PauseStopsTheSourceAndDropsPendingSounds) {
    sound.PlaySound(2, 1, 0, 0.01f);
    sound.PlaySound(11, 1, 0.4f);
    sound.Pause();
    EXPECT_TRUE(sound.WaitHash().empty());
    EXPECT_FALSE(sound.isFrameRunning());
    world.Frames(5);
    // The firework had been sent before the pause; the delayed sound is lost, not put off until
    // later.
    EXPECT_EQ(Played(), std::vector<std::string>{"fireworks1"});
    EXPECT_EQ(world.backend.audio().back().kind, AudioCommand::Kind::Stop);
    sound.PlaySound(11, 1, 0.4f);  // the block went with the table
    world.Frames(1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"fireworks1", "fireworks1"}));
}

TEST_F(SoundManageTest, DelayedSoundsDueTogetherPlayOnePerTick) {
    sound.PlaySound(4, 1, 0, 0.01f);
    sound.PlaySound(2, 1, 0, 0.01f);
    sound.PlaySound(3, 1, 0, 0.01f);
    world.Frames(1);  // the tick's first frame only starts its interval
    // Requested as 4, 2, 3 but heard as 2, 3, 4: among sounds that are due, the lowest id goes
    // first.
    const std::vector<std::vector<std::string>> expected{
        {"select"}, {"select", "error"}, {"select", "error", "light"}};
    for (const std::vector<std::string>& played : expected) {
        world.Frames(1);
        EXPECT_EQ(Played(), played);
    }
    // The tick stops on the first tick that finds the table empty.
    EXPECT_TRUE(sound.isFrameRunning());
    world.Frames(1);
    EXPECT_FALSE(sound.isFrameRunning());
}

TEST_F(SoundManageTest, BlocksThatEndTogetherEndOnePerTick) {
    for (int id : {11, 12, 13}) {
        sound.PlaySound(id, 1, 0.4f);
    }
    // Stops on the tick that frees the first id; the limit of 30 frames ends the loop if none is
    // ever freed.
    for (int i = 0; i < 30 && sound.WaitHash().size() == 3; ++i) {
        world.Frames(1);
    }
    for (std::size_t left : {2u, 1u, 0u}) {
        EXPECT_EQ(sound.WaitHash().size(), left);
        world.Frames(1);
    }
}

// Builds its own world because the fixture's constructor has already run a frame, which starts the
// clock.
TEST(SoundManageClockTest, AnEntryMadeBeforeTheClockStartedCountsFromTheFirstTick) {
    HeadlessWorld world{480, 800, kFrame};
    SoundManage& sound = content::SoundPlayers::sound().Instantiate(world.scene);
    sound.PlaySound(11, 1, 0.4f);  // engine time is still 0
    float freedAt = 0;
    // A freedAt of 0 means not freed yet, which is unambiguous since time is above 0 once a frame
    // has run.
    for (int i = 0; i < 20 && freedAt == 0; ++i) {
        world.Frames(1);
        if (!sound.WaitHash().contains(11)) {
            freedAt = world.scene.time();
        }
    }
    // The first tick (two frames in) starts the wait; counted from time 0 it would end by 0.44 s.
    EXPECT_GT(freedAt - 2 * kFrame, 0.4f);
    EXPECT_LE(freedAt - 2 * kFrame, 0.4f + kFrame + 1e-4f);
}

TEST_F(SoundManageTest, IdsOutsideTheTablePlayNothing) {
    // The ids on either side of the valid 1 to 13, and a negative one. They are refused before an
    // entry is made, although a wait is given.
    for (int id : {0, 14, -1}) {
        sound.PlaySound(id, 1, 0.4f);
        EXPECT_TRUE(world.log.Contains("no sound of id " + std::to_string(id)));
    }
    world.Frames(1);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(sound.WaitHash().empty());
}

TEST_F(SoundManageTest, APlayerWithoutClipOrSourceLogsAndPlaysNothing) {
    // Has a source but no clips, so the request fails at the clip and must not block the id.
    auto& unset = world.scene.CreateNode("Unset").AddComponent<SoundManage>();
    unset.node().AddComponent<engine::AudioSource>();
    unset.PlaySound(11, 1, 0.4f);
    // The reverse: a clip but no source. Playing and muting each log the lack, hence the same
    // message twice.
    auto& silent = world.scene.CreateNode("Silent").AddComponent<SoundManage>();
    silent.ButtonClip = {"button"};
    silent.PlaySound(1);
    silent.Mute();
    world.Frames(1);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(unset.WaitHash().empty());
    EXPECT_EQ(world.log.Texts(),
              (std::vector<std::string>{"no clip for sound id 11", "sound player has no audio source: Silent",
                                        "sound player has no audio source: Silent"}));
}

TEST_F(SoundManageTest, DisposeDropsPendingSoundsAndDestroysTheNode) {
    // Turns false once the node is destroyed; `sound` itself is a plain reference and must not be
    // used after the frames below.
    engine::Ref<engine::Node> node(&sound.node());
    sound.PlaySound(2, 1, 0, 0.01f);
    sound.Dispose();
    EXPECT_TRUE(sound.WaitHash().empty());
    world.Frames(5);
    EXPECT_FALSE(node);
    EXPECT_TRUE(Played().empty());
}

TEST_F(SoundManageTest, ANodeDestroyedFirstDisposesItsPlayerOnce) {
    coretest::EventLog heard;
    heard.who = "sound";
    sound.addEventListener(Norvane::Core::Events::Event::REMOVED, heard.handler());
    sound.PlaySound(11, 1, 0.4f);
    sound.node().Destroy();
    world.Frames(2);
    // The comparison is with the whole list, so a second disposal would fail it by adding another
    // line.
    EXPECT_EQ(heard.lines, std::vector<std::string>{"sound:removed"});
}

}  // namespace
