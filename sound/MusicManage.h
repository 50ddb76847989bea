#pragma once

#include "sound/SoundBase.h"

// The music player: its node's audio source holds the music clip, set up to loop. It has no effect
// clips, so PlaySound plays nothing.
class MusicManage : public SoundBase {
  protected:
    // The music starts with the player, as a source set to play on awake would.
    void Start() override;
    // The music stops while the app is in the background and plays again when it comes back, if it
    // was playing when the app left.
    void OnApplicationPause(bool paused) override;

  private:
    bool playingBeforePause_ = false;
};
