#pragma once

#include "engine/scene/Prefab.h"
#include "sound/MusicManage.h"
#include "sound/SoundManage.h"

namespace content {

// The stage's two sound players, each a node with one audio source: the effects player with the
// baked clip of every sound id, and the music player whose source loops the baked music.
class SoundPlayers {
  public:
    static const engine::Prefab<SoundManage>& sound();
    static const engine::Prefab<MusicManage>& music();
};

}  // namespace content
