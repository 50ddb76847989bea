#pragma once

#include "engine/audio/AudioClip.h"
#include "sound/SoundBase.h"

// The effects player: one clip per sound id of GameConfig, played as one-shots on the node's source.
class SoundManage : public SoundBase {
  public:
    // Editor data: the clip of each sound id, 1 to 13 in this order.
    engine::AudioClip ButtonClip;
    engine::AudioClip SelectClip;
    engine::AudioClip ErrorSelect;
    engine::AudioClip LightClip;
    engine::AudioClip petRemoveClip;
    engine::AudioClip NoMoreClip;
    engine::AudioClip WinClip;
    engine::AudioClip OverClip;
    engine::AudioClip HintClip;
    engine::AudioClip HumerClip;
    engine::AudioClip Fireworks1Clip;
    engine::AudioClip Fireworks2Clip;
    engine::AudioClip Fireworks3Clip;

    // Plays the clip of `SoundId` at volume `v`; a positive `wait` blocks the id for that long after
    // it played, a positive `delay` plays it that much later (at full volume). An unknown id plays
    // nothing.
    void PlaySound(int SoundId, float v = 1.0f, float wait = 0.0f, float delay = 0.0f) override;

  private:
    // The clip field of a sound id; null for an id outside 1 to 13.
    const engine::AudioClip* ClipOf(int SoundId) const;
};
