/*
 * Hands over the queued commands by swapping, leaving the queue empty.
 */
#include "engine/audio/AudioMixer.h"

namespace engine {

std::vector<AudioCommand> AudioMixer::TakeCommands() {
    std::vector<AudioCommand> taken;
    taken.swap(commands_);
    return taken;
}

}  // namespace engine
