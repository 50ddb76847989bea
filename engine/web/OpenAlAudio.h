#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioCommand.h"

namespace engine {

// Plays the scene's audio commands on the browser's audio through OpenAL: every clip is a buffer
// played on a free voice; a looping play is the source's one looping voice (the music), one-shots take
// voices of their own. Mute and volume apply to all voices a source is using. The browser keeps the
// audio suspended until the page's first touch, click or key, and then resumes it. Without audio it
// stays silent and says so once.
class OpenAlAudio {
  public:
    // `resolve` turns a clip name into the path of its sound file; an empty path means no such clip.
    explicit OpenAlAudio(std::function<std::string(const std::string&)> resolve);
    ~OpenAlAudio();
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void Execute(const std::vector<AudioCommand>& commands);

  private:
    struct Source {
        std::optional<unsigned> loopVoice;
        std::vector<unsigned> voices;
        float volume = 1;
        bool muted = false;
    };

    std::optional<unsigned> Buffer(const std::string& clip);
    std::optional<unsigned> FreeVoice();
    void Start(Source& source, const AudioCommand& command, bool loop);
    void ApplyVolume(const Source& source) const;
    void Forget(unsigned voice);

    std::function<std::string(const std::string&)> resolve_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::vector<unsigned> voices_;
    std::map<std::string, std::optional<unsigned>> buffers_;  // nothing: failed once, not tried again
    std::map<int, Source> sources_;
};

}  // namespace engine
