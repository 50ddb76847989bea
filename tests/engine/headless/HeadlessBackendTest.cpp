/*
 * Overfills the headless backend's audio record and checks that the oldest commands drop out, the
 * order stays, and the list of played clips shows the same window.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// A run of hours issues audio commands without end: the backend keeps the latest window of them only.
TEST(HeadlessBackendTest, KeepsTheLatestWindowOfAudioCommandsInOrder) {
    HeadlessWorld world;
    auto& sound = world.scene.CreateNode("Sound").AddComponent<engine::AudioSource>();
    constexpr int kOverflow = 10;
    // Ten more than fit, so shot0 to shot9 must be gone and shot10 comes first.
    constexpr int kShots = static_cast<int>(engine::HeadlessBackend::kAudioWindow) + kOverflow;
    for (int shot = 0; shot < kShots; ++shot) {
        sound.PlayOneShot({"shot" + std::to_string(shot), 0.1f});
        // Spreads the shots over many frames, so the window has to hold across frames and not just
        // within one.
        if (shot % 100 == 0) {
            world.Frames(1);
        }
    }
    world.Frames(1);
    const auto& kept = world.backend.audio();
    ASSERT_EQ(kept.size(), engine::HeadlessBackend::kAudioWindow);
    EXPECT_EQ(kept.front().clip, "shot" + std::to_string(kOverflow));
    EXPECT_EQ(kept.back().clip, "shot" + std::to_string(kShots - 1));
    const auto played = world.backend.PlayedClips();
    ASSERT_EQ(played.size(), engine::HeadlessBackend::kAudioWindow);
    EXPECT_EQ(played[1], "shot" + std::to_string(kOverflow + 1));
}

}  // namespace
