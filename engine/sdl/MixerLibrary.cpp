/*
 * Opens the SDL_mixer library at run time and fills the function pointers by name, handing out the
 * object only when every one was found.
 */
#include "engine/sdl/MixerLibrary.h"

namespace engine {
namespace {

// The shared library's file name as the system's loader knows it (its major version's name).
constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";

}  // namespace

std::unique_ptr<MixerLibrary> MixerLibrary::Load(std::string& error) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<MixerLibrary> mixer(new MixerLibrary());
    mixer->library_ = SharedLibrary::Open(kLibraryFile, error);
    if (mixer->library_ == nullptr) {
        return nullptr;
    }
    const SharedLibrary& found = *mixer->library_;
    // The search stops at the first name not found, leaving later pointers null; the half-filled
    // object is then destroyed along with its library handle.
    const bool complete =
        found.Find(mixer->OpenAudio, "Mix_OpenAudio") &&
        found.Find(mixer->AllocateChannels, "Mix_AllocateChannels") &&
        found.Find(mixer->CloseAudio, "Mix_CloseAudio") && found.Find(mixer->LoadWav, "Mix_LoadWAV") &&
        found.Find(mixer->FreeChunk, "Mix_FreeChunk") && found.Find(mixer->PlayChannel, "Mix_PlayChannel") &&
        found.Find(mixer->HaltChannel, "Mix_HaltChannel") && found.Find(mixer->Volume, "Mix_Volume");
    if (!complete) {
        error = std::string(kLibraryFile) + " lacks a function the sound device needs";
        return nullptr;
    }
    return mixer;
}

}  // namespace engine
