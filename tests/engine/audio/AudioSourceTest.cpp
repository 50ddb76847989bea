/*
 * Drives AudioSource components in a headless world whose frames last 0.1 s, and reads back the
 * commands that reach the backend. Sources are set up and played between frames, and the checks
 * cover the order, volume and mute of what was recorded, and how long a source counts as playing.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"

namespace {

TEST(AudioSourceTest, PlaysAreRecordedInOrderWithTheirVolumeAndMute) {
    HeadlessWorld world(480, 800, 0.1);
    auto& music = world.scene.CreateNode("Music").AddComponent<engine::AudioSource>();
    auto& sound = world.scene.CreateNode("Sound").AddComponent<engine::AudioSource>();
    EXPECT_NE(music.id(), sound.id());
    music.setClip({"loop", 2});
    music.setLoop(true);
    music.Play();
    sound.setVolume(0.5f);
    sound.setMute(true);
    sound.PlayOneShot({"link", 0.3f}, 0.8f);
    world.Frames(1);
    EXPECT_EQ(world.backend.PlayedClips(), (std::vector<std::string>{"loop", "link"}));
    const engine::AudioCommand& shot = world.backend.audio().back();
    EXPECT_EQ(shot.kind, engine::AudioCommand::Kind::PlayOneShot);
    // The source's volume multiplies the one given with the shot: 0.5 * 0.8 = 0.4. Mute travels as
    // a separate flag and leaves that number alone.
    EXPECT_FLOAT_EQ(shot.volume, 0.4f);
    EXPECT_TRUE(shot.muted);
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST(AudioSourceTest, AClipEndsAfterItsLengthUnlessItLoops) {
    HeadlessWorld world(480, 800, 0.1);
    auto& source = world.scene.CreateNode("s").AddComponent<engine::AudioSource>();
    source.Play();  // no clip: nothing
    EXPECT_TRUE(world.backend.PlayedClips().empty());
    source.setClip({"pop", 0.25f});
    source.Play();
    // Two frames make 0.2 s, still inside the clip's 0.25 s; the third passes its end.
    world.Frames(2);
    EXPECT_TRUE(source.isPlaying());
    world.Frames(1);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
