/*
 * Starts the music with the player and, when the app pauses, notes whether it was playing before
 * Pause stops the source and loses that answer.
 */
#include "sound/MusicManage.h"

#include "engine/audio/AudioSource.h"

void MusicManage::Start() {
    Resume();
}

void MusicManage::OnApplicationPause(bool paused) {
    if (paused) {
        const engine::AudioSource* source = Source();
        playingBeforePause_ = source != nullptr && source->isPlaying();
        Pause();
    } else if (playingBeforePause_) {
        playingBeforePause_ = false;
        Resume();
    }
}
