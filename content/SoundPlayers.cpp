#include "content/SoundPlayers.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"

namespace content {

// Clips are named as the asset bake names its sounds; the backend finds the samples by name. They need
// no length: effects play as one-shots and the music loops, so no source asks when a clip ends.
const engine::Prefab<SoundManage>& SoundPlayers::sound() {
    static const engine::Prefab<SoundManage> prefab("Sound", [](engine::Node& root) -> SoundManage& {
        root.AddComponent<engine::AudioSource>();
        auto& player = root.AddComponent<SoundManage>();
        player.ButtonClip = {"button"};
        player.SelectClip = {"select"};
        player.ErrorSelect = {"error"};
        player.LightClip = {"light"};
        player.petRemoveClip = {"remove"};
        player.NoMoreClip = {"nomore"};
        player.WinClip = {"win"};
        player.OverClip = {"over"};
        player.HintClip = {"hint"};
        player.HumerClip = {"hammer"};
        player.Fireworks1Clip = {"fireworks1"};
        player.Fireworks2Clip = {"fireworks2"};
        player.Fireworks3Clip = {"fireworks3"};
        return player;
    });
    return prefab;
}

const engine::Prefab<MusicManage>& SoundPlayers::music() {
    static const engine::Prefab<MusicManage> prefab("Music", [](engine::Node& root) -> MusicManage& {
        auto& source = root.AddComponent<engine::AudioSource>();
        source.setClip({"music"});
        source.setLoop(true);
        return root.AddComponent<MusicManage>();
    });
    return prefab;
}

}  // namespace content
