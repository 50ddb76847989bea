#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

#include "engine/platform/SharedLibrary.h"

namespace engine {

// SDL_mixer, loaded when the sound device is opened rather than with the game: its decoders and the
// dozens of libraries they need would otherwise be loaded and linked before the first frame is shown.
// The functions the game calls, found by name in the loaded library.
class MixerLibrary {
  public:
    // Null, with the reason in `error`, when the library or any of its functions cannot be found.
    static std::unique_ptr<MixerLibrary> Load(std::string& error);

    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_LoadWAV) LoadWav = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;

  private:
    MixerLibrary() = default;

    std::unique_ptr<SharedLibrary> library_;
};

}  // namespace engine
