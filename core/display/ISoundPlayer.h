#pragma once

#include "core/display/DisplayObject.h"

namespace Norvane::Core::Display {

// The role of the stage's two sound players (effects by numeric id, and music) that every display
// object reaches through its Sound and Music properties. The game's players implement it.
class ISoundPlayer : public DisplayObject {
  public:
    virtual void PlaySound(int SoundId, float v = 1.0f, float wait = 0.0f, float delay = 0.0f) = 0;
    virtual void StopSound(int SoundId) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Mute() = 0;
    virtual void UnMute() = 0;
};

}  // namespace Norvane::Core::Display
