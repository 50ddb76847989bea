#include "engine/sdl/MixerLibrary.h"

#include <SDL.h>

namespace engine {
namespace {

// The shared library's file name as the system's loader knows it (its major version's name).
#if defined(_WIN32)
constexpr const char* kLibraryFile = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";
#endif

}  // namespace

template <typename Function>
bool MixerLibrary::Find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(handle_, name));
    return function != nullptr;
}

std::unique_ptr<MixerLibrary> MixerLibrary::Load(std::string& error) {
    void* handle = SDL_LoadObject(kLibraryFile);
    if (handle == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<MixerLibrary> library(new MixerLibrary(handle));
    const bool complete = library->Find(library->OpenAudio, "Mix_OpenAudio") &&
                          library->Find(library->AllocateChannels, "Mix_AllocateChannels") &&
                          library->Find(library->CloseAudio, "Mix_CloseAudio") &&
                          library->Find(library->LoadWav, "Mix_LoadWAV") &&
                          library->Find(library->FreeChunk, "Mix_FreeChunk") &&
                          library->Find(library->PlayChannel, "Mix_PlayChannel") &&
                          library->Find(library->HaltChannel, "Mix_HaltChannel") &&
                          library->Find(library->Volume, "Mix_Volume");
    if (!complete) {
        error = SDL_GetError();
        return nullptr;
    }
    return library;
}

MixerLibrary::~MixerLibrary() {
    SDL_UnloadObject(handle_);
}

}  // namespace engine
