#pragma once

#include <optional>
#include <string>

namespace engine {

// The voices of a sound device, as AudioCommandPlayer drives them; each backend answers with its own
// device calls. A voice is the backend's number for one of the sounds it can play at once. A device is
// one of a kind: it is never copied.
class AudioVoices {
  public:
    AudioVoices() = default;
    virtual ~AudioVoices() = default;
    AudioVoices(const AudioVoices&) = delete;
    AudioVoices& operator=(const AudioVoices&) = delete;

    // Makes the clip ready to play, loading it the first time; a clip that failed once is not tried
    // again. False when it cannot be played.
    virtual bool Load(const std::string& clip) = 0;
    // Plays a loaded clip on a free voice at `gain` (0 to 1), looping or once; nothing when every voice
    // is busy.
    virtual std::optional<int> Play(const std::string& clip, bool loop, float gain) = 0;
    virtual void Halt(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
};

}  // namespace engine
