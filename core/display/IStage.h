#pragma once

#include "core/display/DisplayObjectContainer.h"

namespace Norvane::Core::Display {

class ISoundPlayer;

// The role of the stage: the container whose children are placed on the design area, and the owner
// of the sound players. The game's stage implements it.
class IStage : public DisplayObjectContainer {
  public:
    virtual ISoundPlayer* SoundManager() const = 0;
    virtual ISoundPlayer* MusicManager() const = 0;
};

}  // namespace Norvane::Core::Display
