#pragma once

#include <string>

namespace engine {

// One thing an audio source asked of the backend this frame.
struct AudioCommand {
    enum class Kind { Play, PlayOneShot, Stop, SetMute, SetVolume };
    Kind kind = Kind::Play;
    int source = 0;  // the source's id, unique in the scene
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool muted = false;
};

}  // namespace engine
