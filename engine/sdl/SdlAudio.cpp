#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/sdl/MixerLibrary.h"

namespace engine {
namespace {
constexpr int kChannels = 24;
// The sound files are all mono at 44.1 kHz and nothing is panned: a device of that format keeps each
// clip as loaded, where a stereo one would hold every clip converted at twice its size (the music alone
// grows by megabytes).
constexpr int kSpeakers = 1;
}  // namespace

SdlAudio::SdlAudio(std::function<std::string(const std::string&)> resolve) : resolve_(std::move(resolve)) {
    std::string missing;
    mixer_ = MixerLibrary::Load(missing);
    if (!mixer_) {
        Log::Warning("no sound library, playing silently: " + missing);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mixer_->OpenAudio(44100, AUDIO_S16SYS, kSpeakers, 1024) != 0) {
        Log::Warning(std::string("no audio device, playing silently: ") + SDL_GetError());
        return;
    }
    mixer_->AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) {
        return;
    }
    mixer_->HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) {
        if (chunk != nullptr) {
            mixer_->FreeChunk(chunk);
        }
    }
    mixer_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Load(const std::string& clip) {
    if (auto found = chunks_.find(clip); found != chunks_.end()) {
        return found->second != nullptr;
    }
    const std::string path = resolve_(clip);
    Mix_Chunk* chunk = path.empty() ? nullptr : mixer_->LoadWav(path.c_str());
    if (chunk == nullptr) {
        Log::Warning("sound \"" + clip + "\" cannot be loaded" +
                     (path.empty() ? "" : std::string(": ") + SDL_GetError()));
    }
    chunks_[clip] = chunk;
    return chunk != nullptr;
}

std::optional<int> SdlAudio::Play(const std::string& clip, bool loop, float gain) {
    const int channel = mixer_->PlayChannel(-1, chunks_.at(clip), loop ? -1 : 0);
    if (channel < 0) {
        return std::nullopt;
    }
    SetGain(channel, gain);
    return channel;
}

void SdlAudio::Halt(int voice) {
    mixer_->HaltChannel(voice);
}

void SdlAudio::SetGain(int voice, float gain) {
    mixer_->Volume(voice, static_cast<int>(gain * MIX_MAX_VOLUME));
}

void SdlAudio::Execute(const std::vector<AudioCommand>& commands) {
    if (open_) {
        player_.Execute(commands);
    }
}

}  // namespace engine
