#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioCommand.h"

struct Mix_Chunk;

namespace engine {

// Plays the scene's audio commands through SDL_mixer: every clip is a chunk played on a free channel;
// a looping play is the source's one looping channel (the music), one-shots take channels of their
// own. Mute and volume apply to all channels a source is using. Without an audio device it stays
// silent and says so once.
class SdlAudio {
  public:
    // `resolve` turns a clip name into the path of its sound file; an empty path means no such clip.
    explicit SdlAudio(std::function<std::string(const std::string&)> resolve);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const { return open_; }
    void Execute(const std::vector<AudioCommand>& commands);

  private:
    struct Source {
        int loopChannel = -1;
        std::vector<int> channels;
        float volume = 1;
        bool muted = false;
    };

    Mix_Chunk* Chunk(const std::string& clip);
    void Start(Source& source, const AudioCommand& command, bool loop);
    void ApplyVolume(const Source& source) const;
    void Forget(int channel);

    std::function<std::string(const std::string&)> resolve_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, Source> sources_;
};

}  // namespace engine
