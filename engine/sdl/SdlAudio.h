#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioCommand.h"
#include "engine/audio/AudioCommandPlayer.h"
#include "engine/audio/AudioVoices.h"

struct Mix_Chunk;

namespace engine {

class MixerLibrary;

// Plays the scene's audio commands through SDL_mixer, loaded with the device: every clip is a chunk, and
// SDL_mixer's channels are the command player's voices. Without an audio device it stays silent and says so
// once.
class SdlAudio final : private AudioVoices {
  public:
    // `resolve` turns a clip name into the path of its sound file; an empty path means no such clip.
    explicit SdlAudio(std::function<std::string(const std::string&)> resolve);
    ~SdlAudio() override;

    bool available() const { return open_; }
    void Execute(const std::vector<AudioCommand>& commands);

  private:
    bool Load(const std::string& clip) override;
    std::optional<int> Play(const std::string& clip, bool loop, float gain) override;
    void Halt(int voice) override;
    void SetGain(int voice, float gain) override;

    std::function<std::string(const std::string&)> resolve_;
    std::unique_ptr<MixerLibrary> mixer_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: failed once, not tried again
    AudioCommandPlayer player_{*this};
};

}  // namespace engine
