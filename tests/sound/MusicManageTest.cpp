// The music player: the baked music loops from the player's start, pause and resume stop and restart
// it (the app's pause and resume too, for music that was playing), mute silences it, and it has no
// effects to play.

#include <gtest/gtest.h>

#include "content/SoundPlayers.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/AppLifecycle.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::AudioCommand;

class MusicManageTest : public ::testing::Test {
  protected:
    MusicManageTest() { world.Frames(1); }

    const engine::AudioSource& source() const { return *music.node().GetComponent<engine::AudioSource>(); }

    HeadlessWorld world{480, 800, 1.0 / 30};
    MusicManage& music = content::SoundPlayers::music().Instantiate(world.scene);
};

TEST_F(MusicManageTest, TheMusicLoopsFromThePlayersStart) {
    ASSERT_EQ(world.backend.audio().size(), 1u);
    const AudioCommand& play = world.backend.audio()[0];
    EXPECT_EQ(play.kind, AudioCommand::Kind::Play);
    EXPECT_EQ(play.clip, "music");
    EXPECT_TRUE(play.loop);
    world.Frames(600);  // 20 s: past the baked loop's length
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(world.backend.PlayedClips().size(), 1u);
}

TEST_F(MusicManageTest, PauseStopsTheMusicAndResumePlaysItAgain) {
    music.Pause();
    world.Frames(1);
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(world.backend.audio().back().kind, AudioCommand::Kind::Stop);
    music.Resume();
    world.Frames(1);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(world.backend.PlayedClips(), (std::vector<std::string>{"music", "music"}));
}

TEST_F(MusicManageTest, TheAppsPauseStopsTheMusicAndItsResumePlaysOnlyMusicThatWasPlaying) {
    engine::AppLifecycle& app = world.scene.lifecycle();
    app.SetFocused(false);
    app.SetMinimised(true);
    world.Frames(1);
    EXPECT_FALSE(source().isPlaying());
    app.SetMinimised(false);
    app.SetFocused(true);
    world.Frames(1);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(world.backend.PlayedClips(), (std::vector<std::string>{"music", "music"}));

    music.Pause();  // stopped by the game itself: coming back from the background keeps it stopped
    app.SetFocused(false);
    app.SetFocused(true);
    world.Frames(1);
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(world.backend.PlayedClips().size(), 2u);
}

TEST_F(MusicManageTest, MuteSilencesTheMusicWithoutStoppingIt) {
    music.Mute();
    world.Frames(1);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(world.backend.audio().back().kind, AudioCommand::Kind::SetMute);
    EXPECT_TRUE(world.backend.audio().back().muted);
    music.UnMute();
    world.Frames(1);
    EXPECT_FALSE(world.backend.audio().back().muted);
    EXPECT_FALSE(source().mute());
}

TEST_F(MusicManageTest, ItHasNoEffectsToPlay) {
    music.PlaySound(1, 1, 0.4f);
    world.Frames(1);
    EXPECT_EQ(world.backend.PlayedClips().size(), 1u);
    EXPECT_TRUE(music.WaitHash().empty());
}

}  // namespace
