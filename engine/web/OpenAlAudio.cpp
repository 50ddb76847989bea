#include "engine/web/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/web/WavClip.h"

// Browsers start audio only in answer to the user: the first touch's end, click or key resumes every
// audio context OpenAL made.
// clang-format off
EM_JS(void, TwinPawsResumeAudioOnGesture, (), {
    const resume = () => {
        for (const id in AL.contexts) {
            const context = AL.contexts[id] && AL.contexts[id].audioCtx;
            if (context && context.state === "suspended") {
                context.resume();
            }
        }
    };
    for (const event of ["touchend", "pointerup", "mousedown", "keydown"]) {
        document.addEventListener(event, resume, {capture: true, passive: true});
    }
});
// clang-format on

namespace engine {
namespace {

constexpr int kVoices = 24;
// The largest sound file read; the game's longest clip (the music) is far smaller.
constexpr std::size_t kMostSoundBytes = 32u << 20;

}  // namespace

OpenAlAudio::OpenAlAudio(std::function<std::string(const std::string&)> resolve)
    : resolve_(std::move(resolve)) {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        Log::Warning("no audio in this browser, playing silently");
        if (device != nullptr) {
            alcCloseDevice(device);
        }
        return;
    }
    device_ = device;
    context_ = context;
    voices_.resize(kVoices);
    alGenSources(kVoices, voices_.data());
    TwinPawsResumeAudioOnGesture();
}

OpenAlAudio::~OpenAlAudio() {
    if (context_ == nullptr) {
        return;
    }
    alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    for (auto& [name, buffer] : buffers_) {
        if (buffer) {
            alDeleteBuffers(1, &*buffer);
        }
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

std::optional<unsigned> OpenAlAudio::Buffer(const std::string& clip) {
    if (auto found = buffers_.find(clip); found != buffers_.end()) {
        return found->second;
    }
    std::optional<unsigned>& slot = buffers_[clip];
    const std::string path = resolve_(clip);
    const std::optional<std::string> bytes =
        path.empty() ? std::nullopt : AtomicFile::Read(path, kMostSoundBytes);
    if (!bytes) {
        Log::Warning("sound \"" + clip + "\" cannot be loaded");
        return slot;
    }
    const std::optional<WavClip> wav = WavClip::Parse(*bytes, path);
    if (!wav) {
        return slot;
    }
    const ALenum format = wav->channels == 1
                              ? (wav->bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                              : (wav->bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, wav->samples.data(), static_cast<ALsizei>(wav->samples.size()),
                 wav->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("sound \"" + clip + "\" cannot be loaded: the browser refused its samples");
        alDeleteBuffers(1, &buffer);
        return slot;
    }
    slot = buffer;
    return slot;
}

// A voice that plays nothing; nothing when every voice is busy.
std::optional<unsigned> OpenAlAudio::FreeVoice() {
    for (const ALuint voice : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            return voice;
        }
    }
    return std::nullopt;
}

void OpenAlAudio::Forget(unsigned voice) {
    for (auto& [id, source] : sources_) {
        std::erase(source.voices, voice);
        if (source.loopVoice == voice) {
            source.loopVoice.reset();
        }
    }
}

void OpenAlAudio::ApplyVolume(const Source& source) const {
    const float gain = source.muted ? 0 : std::clamp(source.volume, 0.0f, 1.0f);
    for (const ALuint voice : source.voices) {
        alSourcef(voice, AL_GAIN, gain);
    }
}

void OpenAlAudio::Start(Source& source, const AudioCommand& command, bool loop) {
    const std::optional<unsigned> buffer = Buffer(command.clip);
    if (!buffer) {
        return;
    }
    if (loop && source.loopVoice) {
        alSourceStop(*source.loopVoice);
    }
    const std::optional<unsigned> voice = FreeVoice();
    if (!voice) {
        return;  // every voice busy: the effect is dropped, as a mixer would
    }
    Forget(*voice);
    alSourcei(*voice, AL_BUFFER, static_cast<ALint>(*buffer));
    alSourcei(*voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(*voice, AL_GAIN, source.muted ? 0 : std::clamp(command.volume, 0.0f, 1.0f));
    alSourcePlay(*voice);
    source.voices.push_back(*voice);
    if (loop) {
        source.loopVoice = *voice;
    }
}

void OpenAlAudio::Execute(const std::vector<AudioCommand>& commands) {
    if (context_ == nullptr) {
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
                for (const ALuint voice : source.voices) {
                    alSourceStop(voice);
                }
                source.voices.clear();
                source.loopVoice.reset();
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
