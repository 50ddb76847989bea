#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/sdl/SdlAudio.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// The sound library is loaded with the device rather than with the game: on SDL's dummy driver the
// device opens, a clip without a file is reported once by name, and the device goes on playing.
TEST(SdlAudioTest, LoadsTheSoundLibraryWithTheDeviceAndReportsAMissingClipOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    HeadlessWorld world;
    engine::SdlAudio audio([](const std::string& clip) { return clip == "tick" ? "/no/such/tick.wav" : ""; });
    ASSERT_TRUE(audio.available());
    const engine::AudioCommand play{
        .kind = engine::AudioCommand::Kind::PlayOneShot, .source = 1, .clip = "tick"};
    audio.Execute({play});
    audio.Execute({play});
    const auto linesStartingWith = [&world](const std::string& start) {
        int lines = 0;
        for (const std::string& line : world.log.Texts()) {
            lines += line.starts_with(start) ? 1 : 0;
        }
        return lines;
    };
    EXPECT_EQ(linesStartingWith("sound \"tick\" cannot be loaded"), 1);
    EXPECT_EQ(linesStartingWith("no "), 0);
}

}  // namespace
