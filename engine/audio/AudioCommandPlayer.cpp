/*
 * Replays queued commands in order, remembering for each source id the voices it was given so that
 * later stops, mutes and volume changes reach them. Starting a sound loads the clip, halts the
 * source's old loop if the new sound loops too, then claims the voice it gets. The device does not
 * report finished sounds here, so a voice stays listed until it is handed out again or its source
 * stops.
 */
#include "engine/audio/AudioCommandPlayer.h"

#include <algorithm>

namespace engine {
namespace {

float Gain(bool muted, float volume) {
    return muted ? 0 : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void AudioCommandPlayer::Forget(int voice) {
    for (auto& [id, source] : sources_) {
        std::erase(source.voices, voice);
        if (source.loopVoice == voice) {
            source.loopVoice.reset();
        }
    }
}

void AudioCommandPlayer::ApplyVolume(const Source& source) {
    const float gain = Gain(source.muted, source.volume);
    for (const int voice : source.voices) {
        voices_.SetGain(voice, gain);
    }
}

void AudioCommandPlayer::Start(Source& source, const AudioCommand& command, bool loop) {
    if (!voices_.Load(command.clip)) {
        return;
    }
    if (loop && source.loopVoice) {
        voices_.Halt(*source.loopVoice);
    }
    // The gain comes from the command, so a one-shot's scaled volume never overwrites the volume
    // stored for the source.
    const std::optional<int> voice = voices_.Play(command.clip, loop, Gain(source.muted, command.volume));
    if (!voice) {
        return;  // every voice busy: the effect is dropped, as a mixer would
    }
    // The number may still be listed from a sound that has ended. Dropping it everywhere first
    // leaves each voice one owner, so stopping the old source cannot cut off this sound.
    Forget(*voice);
    source.voices.push_back(*voice);
    if (loop) {
        source.loopVoice = *voice;
    }
}

void AudioCommandPlayer::Execute(const std::vector<AudioCommand>& commands) {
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
                for (const int voice : source.voices) {
                    voices_.Halt(voice);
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
