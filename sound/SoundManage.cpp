/*
 * Turns a sound id into its clip field and hands both to SoundBase::Play, which plays the clip at
 * once or goes through the wait table. A delayed sound returns to PlaySound with its id alone, so
 * its clip is looked up again when it falls due instead of being held while it waits.
 */
#include "sound/SoundManage.h"

#include <string>

#include "config/GameConfig.h"
#include "engine/base/Log.h"

const engine::AudioClip* SoundManage::ClipOf(int SoundId) const {
    switch (SoundId) {
        case GameConfig::ButtonClip:
            return &ButtonClip;
        case GameConfig::SelectClip:
            return &SelectClip;
        case GameConfig::ErrorSelect:
            return &ErrorSelect;
        case GameConfig::LightClip:
            return &LightClip;
        case GameConfig::petRemoveClip:
            return &petRemoveClip;
        case GameConfig::NoMoreClip:
            return &NoMoreClip;
        case GameConfig::WinClip:
            return &WinClip;
        case GameConfig::OverClip:
            return &OverClip;
        case GameConfig::HintClip:
            return &HintClip;
        case GameConfig::HumerClip:
            return &HumerClip;
        case GameConfig::Fireworks1Clip:
            return &Fireworks1Clip;
        case GameConfig::Fireworks2Clip:
            return &Fireworks2Clip;
        case GameConfig::Fireworks3Clip:
            return &Fireworks3Clip;
        default:
            return nullptr;
    }
}

void SoundManage::PlaySound(int SoundId, float v, float wait, float delay) {
    const engine::AudioClip* clip = ClipOf(SoundId);
    // This catches ids without a clip field; a known id whose clip has an empty name is refused in
    // Play, before it can enter the wait table.
    if (clip == nullptr) {
        engine::Log::Error("no sound of id " + std::to_string(SoundId));
        return;
    }
    Play(*clip, v, wait, SoundId, delay);
}
