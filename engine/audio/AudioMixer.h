#pragma once

#include <vector>

#include "engine/audio/AudioCommand.h"

namespace engine {

// Collects what the scene's audio sources ask for; the backend takes the commands after each frame
// and plays them (the desktop mixes them, the headless backend records them).
class AudioMixer {
  public:
    int NewSourceId() { return nextSourceId_++; }
    void Push(AudioCommand command) { commands_.push_back(std::move(command)); }
    std::vector<AudioCommand> TakeCommands();

  private:
    int nextSourceId_ = 1;
    std::vector<AudioCommand> commands_;
};

}  // namespace engine
