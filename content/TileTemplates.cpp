#include "content/TileTemplates.h"

#include <string>

#include "config/GameConfig.h"
#include "content/DesignUnits.h"
#include "core/display/MovieClip.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParamMap.h"

namespace content {
namespace {

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::MovieClip;

constexpr float kBurstSide = 110;

const engine::Vec2 kTileCell = DesignSize(GameConfig::tileWidth, GameConfig::tileHeigh);
// The hint's frame: pink, apart from the selection's gold and the keyboard cursor's green.
constexpr engine::Color kHintTint{1.0f, 0.45f, 0.8f, 1.0f};
constexpr float kHintFrameScale = 1.08f;

// The picture of one kind: the baked tile of that kind, filling the cell.
engine::Prefab<engine::Node> KindPicture(int kind) {
    const std::string region = "tile" + std::to_string(kind);
    return engine::Prefab<engine::Node>(region, [region](engine::Node& root) -> engine::Node& {
        auto& sprite = root.AddComponent<engine::SpriteRenderer>("tiles", region, kTileCell);
        sprite.setSortingLayerName(TileTemplates::kBoardLayer);
        sprite.setSortingOrder(TileTemplates::kTileOrder);
        return root;
    });
}

// A firework burst: its strip plays once from the moment it is copied and then removes itself.
engine::Prefab<DisplayObject> Burst(const char* region) {
    return engine::Prefab<DisplayObject>(region, [region](engine::Node& root) -> DisplayObject& {
        root.AddComponent<engine::SpriteRenderer>("effects", region, DesignSize(kBurstSide, kBurstSide));
        auto& clip = root.AddComponent<MovieClip>();
        clip.init(1, TileTemplates::kBurstFrames, true, false,
                  engine::ParamMap::Make({{"start", true}, {"speed", TileTemplates::kBurstFrameSeconds}}));
        return clip;
    });
}

}  // namespace

const engine::Prefab<Tile>& TileTemplates::Tile_link() {
    static const engine::Prefab<Tile> prefab("Tile", [](engine::Node& root) -> Tile& {
        auto& tile = root.AddComponent<Tile>();
        root.AddComponent<engine::BoxCollider>(kTileCell);
        for (int kind = 0; kind < GameConfig::typeNum; ++kind) {
            tile.bgs.push_back(KindPicture(kind));
        }
        // The pulse alone is easy to miss on a full board: a selected tile is also framed.
        engine::Node& look = root.scene().CreateNode("SelectedLook", &root);
        auto& frame = look.AddComponent<engine::SpriteRenderer>("tiles", "tileSelected", kTileCell);
        frame.setSortingLayerName(TileTemplates::kBoardLayer);
        frame.setSortingOrder(TileTemplates::kTileOrder + 1);
        look.SetActive(false);
        tile.SelectedLook = &look;
        // A lit hint is told apart from the player's own choice by a larger frame in another colour.
        engine::Node& hint = root.scene().CreateNode("HintLook", &root);
        auto& glow =
            hint.AddComponent<engine::SpriteRenderer>("tiles", "tileSelected", kTileCell * kHintFrameScale);
        glow.setSortingLayerName(TileTemplates::kBoardLayer);
        glow.setSortingOrder(TileTemplates::kTileOrder + 1);
        glow.setColor(kHintTint);
        hint.SetActive(false);
        tile.HintLook = &hint;
        return tile;
    });
    return prefab;
}

const engine::Prefab<FireCracker>& TileTemplates::FireCracker_link() {
    static const engine::Prefab<FireCracker> prefab("FireCracker", [](engine::Node& root) -> FireCracker& {
        auto& firework = root.AddComponent<FireCracker>();
        for (const char* region : kBursts) {
            firework.Bombs.push_back(Burst(region));
        }
        return firework;
    });
    return prefab;
}

}  // namespace content
