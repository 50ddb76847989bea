#pragma once

#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// A source of sound on a node: one clip it plays (looping or not), one-shots of any clip at a volume
// scale on top, and a mute that silences both without stopping them.
class AudioSource final : public Component {
  public:
    const std::optional<AudioClip>& clip() const { return clip_; }
    void setClip(AudioClip clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void setMute(bool mute);

    // Starts the clip from its beginning; nothing without a clip.
    void Play();
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
    void Stop();
    // The clip is playing: started, not stopped, and looping or not yet at its end.
    bool isPlaying() const;
    int id() const { return id_; }

  private:
    void OnAttached() override;
    void OnDetaching() override;

    int id_ = 0;
    std::optional<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    float startedAt_ = 0;
};

}  // namespace engine
