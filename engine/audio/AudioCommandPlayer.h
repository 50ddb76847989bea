#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/audio/AudioCommand.h"
#include "engine/audio/AudioVoices.h"

namespace engine {

// Carries out the scene's audio commands on a backend's voices: a looping play is the source's one
// looping voice (the music), one-shots take voices of their own, and a voice that starts a new sound
// leaves the source that had it. Mute and volume apply to all voices a source is using.
class AudioCommandPlayer {
  public:
    explicit AudioCommandPlayer(AudioVoices& voices) : voices_(voices) {}

    void Execute(const std::vector<AudioCommand>& commands);

  private:
    struct Source {
        std::optional<int> loopVoice;
        std::vector<int> voices;
        float volume = 1;
        bool muted = false;
    };

    void Start(Source& source, const AudioCommand& command, bool loop);
    void ApplyVolume(const Source& source);
    void Forget(int voice);

    AudioVoices& voices_;
    std::map<int, Source> sources_;
};

}  // namespace engine
