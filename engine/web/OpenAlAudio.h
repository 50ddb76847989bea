#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioCommand.h"
#include "engine/audio/AudioCommandPlayer.h"
#include "engine/audio/AudioVoices.h"

namespace engine {

// Plays the scene's audio commands on the browser's audio through OpenAL: every clip is a buffer, and a
// fixed set of OpenAL sources are the command player's voices. The browser keeps the audio suspended
// until the page's first touch, click or key, and then resumes it. Without audio it stays silent and
// says so once.
class OpenAlAudio final : private AudioVoices {
  public:
    // `resolve` turns a clip name into the path of its sound file; an empty path means no such clip.
    explicit OpenAlAudio(std::function<std::string(const std::string&)> resolve);
    ~OpenAlAudio() override;

    void Execute(const std::vector<AudioCommand>& commands);

  private:
    bool Load(const std::string& clip) override;
    std::optional<int> Play(const std::string& clip, bool loop, float gain) override;
    void Halt(int voice) override;
    void SetGain(int voice, float gain) override;
    // The index of a voice that plays nothing; nothing when every voice is busy.
    std::optional<int> FreeVoice() const;

    std::function<std::string(const std::string&)> resolve_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::vector<unsigned> voices_;  // the OpenAL sources; a voice is an index into them
    std::map<std::string, std::optional<unsigned>> buffers_;  // nothing: failed once, not tried again
    AudioCommandPlayer player_{*this};
};

}  // namespace engine
