#pragma once

#include <map>

#include "core/display/ISoundPlayer.h"
#include "core/events/EventHandlerFunction.h"
#include "engine/audio/AudioClip.h"
#include "sound/SoundUO.h"

namespace engine {
class AudioSource;
}

// The common sound player: a display object whose node carries one audio source. Sounds may be
// delayed or block their id for a while after playing; both kinds wait in one table keyed by sound
// id, which the enter-frame tick examines only while it holds entries.
class SoundBase : public Norvane::Core::Display::ISoundPlayer {
  public:
    // The base has no clips: nothing plays.
    void PlaySound(int SoundId, float v, float wait, float delay = 0.0f) override;
    // Drops the id's entry: a pending sound is cancelled, a blocked id is free again.
    void StopSound(int SoundId) override;
    // Stops the source and drops every entry, pending sounds included.
    void Pause() override;
    // Plays the source's own clip again from its beginning (nothing when it has none).
    void Resume() override;
    // Silences the source without stopping it; the wait table keeps working.
    void Mute() override;
    void UnMute() override;
    void Dispose() override;

    // Enters the id in the wait table unless it is already there. True when the sound may play now
    // (no delay: it plays, then blocks its id), false when it is blocked, pending or to play later.
    bool CheckSoundById(int SoundId, float vol, float WaitTime, float DelayTime = 0.0f);
    // One tick of the wait table: at most one entry leaves it per tick, so sounds that fall due
    // together play on successive ticks.
    void updateTime();

    const std::map<int, SoundUO>& WaitHash() const { return waitHash_; }

    // Plays `clip` as a one-shot at once, or through the wait table under `SoundId` when it waits
    // or is delayed (a delayed sound plays later through PlaySound, by id).
    void Play(const engine::AudioClip& clip, float v, float wait, int SoundId, float delay);

  protected:
    // The node's audio source; null, with a log line, when the node has none.
    engine::AudioSource* Source() const;

  private:
    Norvane::Core::Events::EventHandlerFunction UpdateHandler();
    void StopUpdating();

    std::map<int, SoundUO> waitHash_;
};
