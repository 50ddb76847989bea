#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr int kChannels = 24;
}

SdlAudio::SdlAudio(std::function<std::string(const std::string&)> resolve) : resolve_(std::move(resolve)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("no audio device, playing silently: ") + SDL_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
    auto found = chunks_.find(clip);
    if (found != chunks_.end()) {
        return found->second;
    }
    const std::string path = resolve_(clip);
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        Log::Warning("sound \"" + clip + "\" cannot be loaded" +
                     (path.empty() ? "" : std::string(": ") + Mix_GetError()));
    }
    chunks_[clip] = chunk;  // a clip that failed once is not tried again every frame
    return chunk;
}

void SdlAudio::Forget(int channel) {
    for (auto& [id, source] : sources_) {
        std::erase(source.channels, channel);
        if (source.loopChannel == channel) {
            source.loopChannel = -1;
        }
    }
}

void SdlAudio::ApplyVolume(const Source& source) const {
    const int volume =
        source.muted ? 0 : static_cast<int>(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
    for (int channel : source.channels) {
        Mix_Volume(channel, volume);
    }
}

void SdlAudio::Start(Source& source, const AudioCommand& command, bool loop) {
    Mix_Chunk* chunk = Chunk(command.clip);
    if (chunk == nullptr) {
        return;
    }
    if (loop && source.loopChannel >= 0) {
        Mix_HaltChannel(source.loopChannel);
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        return;  // every channel busy: the effect is dropped, as a mixer would
    }
    Forget(channel);
    source.channels.push_back(channel);
    if (loop) {
        source.loopChannel = channel;
    }
    const int volume =
        source.muted ? 0 : static_cast<int>(std::clamp(command.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
    Mix_Volume(channel, volume);
}

void SdlAudio::Execute(const std::vector<AudioCommand>& commands) {
    if (!open_) {
        return;
    }
    for (const AudioCommand& command : commands) {
        Source& source = sources_[command.source];
        source.muted = command.muted;
        switch (command.kind) {
            case AudioCommand::Kind::Play:
                source.volume = command.volume;
                Start(source, command, command.loop);
                break;
            case AudioCommand::Kind::PlayOneShot:
                Start(source, command, false);
                break;
            case AudioCommand::Kind::Stop:
                for (int channel : source.channels) {
                    Mix_HaltChannel(channel);
                }
                source.channels.clear();
                source.loopChannel = -1;
                break;
            case AudioCommand::Kind::SetMute:
            case AudioCommand::Kind::SetVolume:
                source.volume = command.volume;
                ApplyVolume(source);
                break;
        }
    }
}

}  // namespace engine
