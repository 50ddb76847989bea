/*
 * Turns playback calls into commands on the scene's mixer, tagged with the id taken on attaching.
 * Nothing comes back from the backend, so whether the clip is still playing is worked out from
 * scene time and the clip's length.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Scene.h"

namespace engine {

void AudioSource::OnAttached() {
    id_ = scene().audio().NewSourceId();
}

void AudioSource::OnDetaching() {
    // The flag stays set after a clip runs out, so a Stop is still sent then.
    if (playing_) {
        Stop();
    }
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    scene().audio().Push({AudioCommand::Kind::SetVolume, id_, "", volume_, loop_, mute_});
}

void AudioSource::setMute(bool mute) {
    if (mute_ == mute) {
        return;
    }
    mute_ = mute;
    scene().audio().Push({AudioCommand::Kind::SetMute, id_, "", volume_, loop_, mute_});
}

void AudioSource::Play() {
    if (!clip_) {
        return;
    }
    playing_ = true;
    startedAt_ = scene().time();
    scene().audio().Push({AudioCommand::Kind::Play, id_, clip_->name, volume_, loop_, mute_});
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    const float volume = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
    scene().audio().Push({AudioCommand::Kind::PlayOneShot, id_, clip.name, volume, false, mute_});
}

void AudioSource::Stop() {
    playing_ = false;
    scene().audio().Push({AudioCommand::Kind::Stop, id_, "", volume_, loop_, mute_});
}

bool AudioSource::isPlaying() const {
    // A 2-second clip started at time 10 counts as playing until scene time reaches 12.
    return playing_ && clip_ && (loop_ || scene().time() - startedAt_ < clip_->length);
}

}  // namespace engine
