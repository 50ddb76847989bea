/*
 * Plays sound clips through OpenAL, with each loaded clip in a buffer and a fixed pool of sources
 * as voices. Execute passes commands to player_, which was given this object as its AudioVoices.
 * Load fills buffers_ and must have succeeded for a clip before Play attaches that clip's buffer
 * to a free source. The index Play returns is what Halt and SetGain take. When no device or
 * context could be had, context_ stays null and commands are dropped.
 */
#include "engine/web/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten/emscripten.h>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/web/WavClip.h"

// Browsers start audio only in answer to the user: the first touch's end, click or key resumes every
// audio context OpenAL made.
// clang-format off
EM_JS(void, TwinPawsResumeAudioOnGesture, (), {
    const resume = () => {
        for (const id in AL.contexts) {
            // An entry of the contexts table may be empty, hence the check before its audioCtx is
            // read.
            const context = AL.contexts[id] && AL.contexts[id].audioCtx;
            if (context && context.state === "suspended") {
                context.resume();
            }
        }
    };
    for (const event of ["touchend", "pointerup", "mousedown", "keydown"]) {
        // Capturing on the document lets the listener run before handlers on the elements below,
        // so one that stops the event there cannot keep the audio suspended. The listeners stay
        // on, so a context suspended again later is resumed by the next gesture.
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

// The members are set only once the context is current; a null context_ afterwards is the mark of
// silence that Execute and the destructor test.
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
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source.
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

bool OpenAlAudio::Load(const std::string& clip) {
    if (auto found = buffers_.find(clip); found != buffers_.end()) {
        return found->second.has_value();
    }
    // Entered empty before the file is read, so every failure below is remembered and logged only
    // once per clip.
    std::optional<unsigned>& slot = buffers_[clip];
    const std::string path = resolve_(clip);
    const std::optional<std::string> bytes =
        path.empty() ? std::nullopt : AtomicFile::Read(path, kMostSoundBytes);
    if (!bytes) {
        Log::Warning("sound \"" + clip + "\" cannot be loaded");
        return false;
    }
    const std::optional<WavClip> wav = WavClip::Parse(*bytes, path);
    if (!wav) {
        return false;
    }
    // WavClip::Parse lets through only one or two channels and 8 or 16 bits, so these four formats
    // cover every case: 2 channels of 16 bits give AL_FORMAT_STEREO16.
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
        return false;
    }
    slot = buffer;
    return true;
}

// Asks OpenAL for the state each time, so a clip that has played to its end frees its voice
// without any bookkeeping here.
std::optional<int> OpenAlAudio::FreeVoice() const {
    for (std::size_t index = 0; index < voices_.size(); ++index) {
        ALint state = AL_STOPPED;
        alGetSourcei(voices_[index], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            return static_cast<int>(index);
        }
    }
    return std::nullopt;
}

std::optional<int> OpenAlAudio::Play(const std::string& clip, bool loop, float gain) {
    const std::optional<int> free = FreeVoice();
    if (!free) {
        return std::nullopt;
    }
    const ALuint voice = voices_[static_cast<std::size_t>(*free)];
    // The clip must have loaded: at() throws for an unknown name, and a failed clip has no buffer
    // to dereference. Loop and gain are set on every play because a reused source keeps its
    // previous settings.
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(*buffers_.at(clip)));
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice, AL_GAIN, gain);
    alSourcePlay(voice);
    return free;
}

void OpenAlAudio::Halt(int voice) {
    alSourceStop(voices_[static_cast<std::size_t>(voice)]);
}

void OpenAlAudio::SetGain(int voice, float gain) {
    alSourcef(voices_[static_cast<std::size_t>(voice)], AL_GAIN, gain);
}

void OpenAlAudio::Execute(const std::vector<AudioCommand>& commands) {
    if (context_ != nullptr) {
        player_.Execute(commands);
    }
}

}  // namespace engine
