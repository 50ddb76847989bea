/*
 * Plays clips on the node's audio source and times those with a wait or a delay. Play sends such a
 * sound through CheckSoundById, which enters it in waitHash_ and, unless frames already run, hooks
 * updateTime to the enter-frame event. On a later tick updateTime either plays a delayed entry
 * through the virtual PlaySound or frees a blocked id. Once the table is found empty the listener
 * is removed, until a new entry needs it.
 */
#include "sound/SoundBase.h"

#include <string>

#include "core/events/Event.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using Norvane::Core::Events::Event;

// Adding and removing the listener each build a new handler, so removal depends on handlers of the
// same object and method comparing equal.
Norvane::Core::Events::EventHandlerFunction SoundBase::UpdateHandler() {
    return Norvane::Core::Events::EventHandlerFunction::Of<&SoundBase::updateTime>(*this);
}

engine::AudioSource* SoundBase::Source() const {
    auto* source = node().GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        engine::Log::Error("sound player has no audio source: " + node().name());
    }
    return source;
}

void SoundBase::PlaySound(int, float, float, float) {}

void SoundBase::Play(const engine::AudioClip& clip, float v, float wait, int SoundId, float delay) {
    if (clip.name.empty()) {
        engine::Log::Error("no clip for sound id " + std::to_string(SoundId));
        return;
    }
    // CheckSoundById comes last because calling it enters the id in the table. A sound with
    // neither wait nor delay skips the table, so it plays even while its id is blocked.
    if ((wait > 0 || delay > 0) && !CheckSoundById(SoundId, v, wait, delay)) {
        return;
    }
    if (engine::AudioSource* source = Source()) {
        source->PlayOneShot(clip, v);
    }
}

bool SoundBase::CheckSoundById(int SoundId, float vol, float WaitTime, float DelayTime) {
    if (waitHash_.contains(SoundId)) {
        return false;
    }
    waitHash_.emplace(SoundId, SoundUO{SoundId, vol, scene().time(), WaitTime, DelayTime});
    if (!isFrameRunning()) {
        addEventListener(Event::ENTER_FRAME, UpdateHandler());
    }
    return DelayTime <= 0;
}

void SoundBase::updateTime() {
    if (waitHash_.empty()) {
        StopUpdating();
        return;
    }
    const float now = scene().time();
    for (auto it = waitHash_.begin(); it != waitHash_.end(); ++it) {
        SoundUO& entry = it->second;
        // An entry made before the clock started counts from the first tick that sees it.
        if (entry.lastTime == 0) {
            entry.lastTime = now;
            continue;
        }
        const float elapsed = now - entry.lastTime;
        if (entry.delayTime > 0) {
            if (elapsed >= entry.delayTime) {
                // Copied because the erase destroys the entry that the reference names.
                const SoundUO due = entry;
                // Removed before playing, so that a delayed sound with a wait can block its id anew.
                waitHash_.erase(it);
                // The delay is passed as 0 so the sound is not postponed again. Asked for with
                // delay 1 and wait 2, it plays about one second after its entry and then blocks
                // its id for about two more.
                PlaySound(due.id, 1.0f, due.waitTime, 0);
                // The erased iterator can no longer be advanced, and PlaySound may have added an
                // entry, so the tick ends here.
                return;
            }
        } else if (elapsed > entry.waitTime) {
            waitHash_.erase(it);
            return;
        }
    }
}

void SoundBase::StopSound(int SoundId) {
    waitHash_.erase(SoundId);
    if (waitHash_.empty()) {
        StopUpdating();
    }
}

void SoundBase::StopUpdating() {
    removeEventListener(Event::ENTER_FRAME, UpdateHandler());
}

void SoundBase::Pause() {
    if (engine::AudioSource* source = Source()) {
        source->Stop();
    }
    StopUpdating();
    waitHash_.clear();
}

void SoundBase::Resume() {
    if (engine::AudioSource* source = Source()) {
        source->Play();
    }
}

void SoundBase::Mute() {
    if (engine::AudioSource* source = Source()) {
        source->setMute(true);
    }
}

void SoundBase::UnMute() {
    if (engine::AudioSource* source = Source()) {
        source->setMute(false);
    }
}

void SoundBase::Dispose() {
    waitHash_.clear();
    Norvane::Core::Display::ISoundPlayer::Dispose();
}
