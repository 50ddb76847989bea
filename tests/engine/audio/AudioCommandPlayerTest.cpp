/*
 * Feeds lists of audio commands to an AudioCommandPlayer and compares the calls it makes on a
 * recording device, written as text, with the expected sequence. The recorder hands out voice
 * numbers in a fixed way, so the texts show which voice each source owns and in what order voices
 * are started, changed and halted. The player carries its knowledge of those voices from one
 * Execute to the next, and several tests depend on that.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioCommandPlayer.h"

namespace {

using CommandKind = engine::AudioCommand::Kind;

// A device of a few voices that writes down every call; a voice stays busy until the test ends it.
class RecordedVoices final : public engine::AudioVoices {
  public:
    explicit RecordedVoices(int count) : count_(count) {}

    std::vector<std::string> calls;
    std::set<std::string> missing;  // clips that cannot be loaded

    // Frees the voice without recording a call, so the player gets no word that its sound is over.
    void End(int voice) { busy_.erase(voice); }

    bool Load(const std::string& clip) override { return missing.count(clip) == 0; }
    std::optional<int> Play(const std::string& clip, bool loop, float gain) override {
        for (int voice = 0; voice < count_; ++voice) {
            // insert reports true only for a voice that was free, so the lowest free number is
            // taken. With none free the call returns no voice and records nothing.
            if (busy_.insert(voice).second) {
                calls.push_back("play " + clip + (loop ? " loop" : "") + " on " + std::to_string(voice) +
                                " at " + Number(gain));
                return voice;
            }
        }
        return std::nullopt;
    }
    void Halt(int voice) override {
        busy_.erase(voice);
        calls.push_back("halt " + std::to_string(voice));
    }
    void SetGain(int voice, float gain) override {
        calls.push_back("gain of " + std::to_string(voice) + " to " + Number(gain));
    }

  private:
    // Rounds to hundredths and builds the digits by hand, so 0.8f reads "0.80" whatever its binary
    // rounding. It works for values from zero up, which is what the expected gains are.
    static std::string Number(float value) {
        const int hundredths = static_cast<int>(value * 100 + 0.5f);
        return std::to_string(hundredths / 100) + "." + std::to_string(hundredths / 10 % 10) +
               std::to_string(hundredths % 10);
    }

    int count_;
    std::set<int> busy_;
};

engine::AudioCommand Command(CommandKind kind, int source, std::string clip = {}, float volume = 1,
                             bool loop = false, bool muted = false) {
    return {kind, source, std::move(clip), volume, loop, muted};
}

TEST(AudioCommandPlayerTest, ALoopingPlayReplacesTheSourcesLoopButNotItsOneShots) {
    RecordedVoices voices(4);
    engine::AudioCommandPlayer player(voices);
    player.Execute({Command(CommandKind::Play, 1, "music", 0.5f, true),
                    Command(CommandKind::PlayOneShot, 1, "pop", 2.0f),
                    Command(CommandKind::Play, 1, "music2", 0.5f, true),
                    Command(CommandKind::PlayOneShot, 1, "pop", -1.0f)});
    // The old loop is halted before the new one starts, so music2 gets voice 0 again, while the
    // first pop keeps voice 1 and sends the second to 2. Volumes are limited to 0 to 1 on the way:
    // 2.0 becomes 1.00 and -1.0 becomes 0.00.
    EXPECT_EQ(voices.calls,
              (std::vector<std::string>{"play music loop on 0 at 0.50", "play pop on 1 at 1.00", "halt 0",
                                        "play music2 loop on 0 at 0.50", "play pop on 2 at 0.00"}));
}

TEST(AudioCommandPlayerTest, AClipThatCannotLoadPlaysNothingAndLeavesTheLoopPlaying) {
    RecordedVoices voices(4);
    voices.missing.insert("broken");
    engine::AudioCommandPlayer player(voices);
    player.Execute({Command(CommandKind::Play, 1, "music", 1, true),
                    Command(CommandKind::Play, 1, "broken", 1, true), Command(CommandKind::Stop, 1)});
    // Loading is tried before the running loop is halted, so the broken clip leaves no trace and
    // the one halt comes from Stop.
    EXPECT_EQ(voices.calls, (std::vector<std::string>{"play music loop on 0 at 1.00", "halt 0"}));
}

TEST(AudioCommandPlayerTest, MuteAndVolumeReachEveryVoiceOfTheSourceAndStopHaltsThemAll) {
    RecordedVoices voices(4);
    engine::AudioCommandPlayer player(voices);
    player.Execute({Command(CommandKind::Play, 1, "music", 0.8f, true),
                    Command(CommandKind::PlayOneShot, 1, "pop", 0.3f),
                    Command(CommandKind::PlayOneShot, 2, "ding", 1)});
    // Drops the setup calls. Source 1 now owns voices 0 and 1 and source 2 owns voice 2, so the
    // next pop gets voice 3.
    voices.calls.clear();
    player.Execute({Command(CommandKind::SetMute, 1, {}, 0.8f, false, true),
                    Command(CommandKind::PlayOneShot, 1, "pop", 1, false, true),
                    Command(CommandKind::SetVolume, 1, {}, 0.4f), Command(CommandKind::Stop, 1),
                    Command(CommandKind::SetVolume, 1, {}, 1)});
    // Mute wins over the volume in the same command, for running voices and for a new one-shot.
    // The later SetVolume isn't muted and gives all three voices 0.40, whatever volume they began
    // with. After Stop the source owns nothing, so the last command makes no call.
    EXPECT_EQ(voices.calls,
              (std::vector<std::string>{"gain of 0 to 0.00", "gain of 1 to 0.00", "play pop on 3 at 0.00",
                                        "gain of 0 to 0.40", "gain of 1 to 0.40", "gain of 3 to 0.40",
                                        "halt 0", "halt 1", "halt 3"}));
}

TEST(AudioCommandPlayerTest, AVoiceTakenByAnotherSourceLeavesTheFirstAndABusyDeviceDropsTheSound) {
    RecordedVoices voices(2);
    engine::AudioCommandPlayer player(voices);
    player.Execute({Command(CommandKind::Play, 1, "music", 1, true),
                    Command(CommandKind::PlayOneShot, 2, "pop", 1),
                    Command(CommandKind::PlayOneShot, 2, "pop", 1)});
    voices.End(0);  // the music's voice ends without a command, as a device's voice can
    // The ding takes voice 0, which from then on belongs to source 2. The music finds both voices
    // busy and is dropped, and Stop for source 1 must not halt the voice it once had. Source 2
    // halts 1 before 0, the order in which it got them.
    player.Execute({Command(CommandKind::PlayOneShot, 2, "ding", 1),
                    Command(CommandKind::Play, 1, "music", 1, true), Command(CommandKind::Stop, 1),
                    Command(CommandKind::Stop, 2)});
    EXPECT_EQ(voices.calls, (std::vector<std::string>{"play music loop on 0 at 1.00", "play pop on 1 at 1.00",
                                                      "play ding on 0 at 1.00", "halt 1", "halt 0"}));
}

}  // namespace
