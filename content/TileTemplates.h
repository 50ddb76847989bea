#pragma once

#include "engine/base/DesignSpace.h"
#include "engine/scene/Prefab.h"
#include "game/FireCracker.h"
#include "game/Tile.h"

namespace content {

// The templates of the board's pieces: the tile with the picture of every kind, and the firework of
// the new-record celebration with its bursts.
class TileTemplates {
  public:
    // The board and its effects draw in this sorting layer.
    static constexpr const char* kBoardLayer = engine::DesignSpace::kGroundLayer;
    // Above the burst clips of removed tiles (order 0).
    static constexpr int kTileOrder = 1;
    static constexpr const char* kBursts[] = {"fireworkGold", "fireworkPink", "fireworkBlue"};
    static constexpr int kBurstFrames = 8;
    static constexpr float kBurstFrameSeconds = 0.08f;

    static const engine::Prefab<Tile>& Tile_link();
    static const engine::Prefab<FireCracker>& FireCracker_link();
};

}  // namespace content
