/*
 * Turns baked atlas pictures into templates for a showcase scene. Each maker looks its region up
 * through ArtOf at once and copies the atlas name, frame size and strip layout into the builder,
 * so the catalog is read when a template is made and not when a node is built from it. Plain
 * pictures go through Picture and looping strips through Strip, while tiles and the play button
 * also get a collider of one frame's size. Nothing is cached: each call looks the region up again
 * and returns a new template by value.
 */
#include "content/ShowcaseTemplates.h"

#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParamMap.h"

namespace content {

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::MovieClip;
using Norvane::Core::Display::SimpleButton;

namespace {

using engine::DesignSpace;

constexpr const char* kBoardLayer = DesignSpace::kGroundLayer;
// Indexed by the set argument of digit(), so the order here is the meaning of the set numbers.
constexpr const char* kDigitSets[ShowcaseTemplates::kDigitSetCount] = {"ScoreNum", "GemNum", "BlankNum"};
// The selected look lies on its tile.
constexpr int kSelectedOrder = 1;
// The heart beats at 12 frames a second, the burst runs at 10.
constexpr float kHeartSecondsPerFrame = 1.0f / 12;
constexpr float kBurstSecondsPerFrame = 1.0f / 10;

engine::SpriteRenderer& AddPicture(engine::Node& node, const std::string& atlas, const std::string& region,
                                   engine::Vec2 size, const char* layer, int order) {
    auto& sprite = node.AddComponent<engine::SpriteRenderer>(atlas, region, size);
    sprite.setSortingLayerName(layer);
    sprite.setSortingOrder(order);
    return sprite;
}

}  // namespace

// Finds the atlas that holds the region, then derives the size of one frame from the region's
// whole size and its strip layout.
ShowcaseTemplates::Art ShowcaseTemplates::ArtOf(const std::string& region) const {
    const auto atlas = catalog_.AtlasHolding(region);
    const engine::AtlasRegion* entry = atlas ? catalog_.Find(*atlas, region) : nullptr;
    // Columns and rows are divisors below, so a layout with fewer than one of either is treated
    // like a region that was not found.
    if (entry == nullptr || entry->columns < 1 || entry->rows < 1) {
        engine::Log::Warning("showcase: the assets have no \"" + region + "\"; it is left out");
        // An Art with an empty atlas name and a 1 by 1 layout; callers go on and build their nodes
        // with it.
        return {};
    }
    const auto unitsPerPixel = 1.0f / static_cast<float>(catalog_.pixelsPerUnit());
    // For example, a strip of 300 x 80 pixels with 3 columns and 1 row, at 100 pixels per unit,
    // gives a frame of 1 x 0.8 world units. The casts keep the fraction when the width does not
    // divide evenly.
    return {*atlas,
            {static_cast<float>(entry->width) / static_cast<float>(entry->columns) * unitsPerPixel,
             static_cast<float>(entry->height) / static_cast<float>(entry->rows) * unitsPerPixel},
            entry->columns,
            entry->rows};
}

engine::Prefab<DisplayObject> ShowcaseTemplates::Picture(const std::string& region, const char* layer,
                                                         int order) const {
    const Art art = ArtOf(region);
    // The capture copies art and region, but of layer only the pointer, so the layer name must
    // outlive the template; the callers here pass constants.
    return engine::Prefab<DisplayObject>(region, [=](engine::Node& root) -> DisplayObject& {
        AddPicture(root, art.atlas, region, art.frame, layer, order);
        return root.AddComponent<DisplayObject>();
    });
}

engine::Prefab<DisplayObject> ShowcaseTemplates::background() const {
    return Picture("bgGame", DesignSpace::kBackgroundLayer, 0);
}

// The kind is not checked against kTileKinds: one without a picture logs a warning and still
// yields a container with a collider.
engine::Prefab<DisplayObjectContainer> ShowcaseTemplates::tile(int kind) const {
    const std::string region = "tile" + std::to_string(kind);
    const Art art = ArtOf(region);
    return engine::Prefab<DisplayObjectContainer>(region, [=](engine::Node& root) -> DisplayObjectContainer& {
        AddPicture(root, art.atlas, region, art.frame, kBoardLayer, 0);
        root.AddComponent<engine::BoxCollider>(art.frame);
        return root.AddComponent<DisplayObjectContainer>();
    });
}

engine::Prefab<DisplayObject> ShowcaseTemplates::tileSelected() const {
    return Picture("tileSelected", kBoardLayer, kSelectedOrder);
}

// The set must be 0 to 2, as it indexes the array unchecked. The value is simply appended, so set
// 1 with value 7 asks for "GemNum7".
engine::Prefab<DisplayObject> ShowcaseTemplates::digit(int set, int value) const {
    return Picture(kDigitSets[set] + std::to_string(value), DesignSpace::kUiLayer, 0);
}

engine::Prefab<MovieClip> ShowcaseTemplates::Strip(const std::string& region, float secondsPerFrame) const {
    const Art art = ArtOf(region);
    return engine::Prefab<MovieClip>(region, [=](engine::Node& root) -> MovieClip& {
        AddPicture(root, art.atlas, region, art.frame, kBoardLayer, 0);
        auto& clip = root.AddComponent<MovieClip>();
        // Rows come before columns. The map gives a speed but no start entry, so the clip waits
        // for play().
        clip.init(art.rows, art.columns, false, true, engine::ParamMap::Make({{"speed", secondsPerFrame}}));
        return clip;
    });
}

engine::Prefab<MovieClip> ShowcaseTemplates::heart() const {
    return Strip("heart", kHeartSecondsPerFrame);
}

engine::Prefab<MovieClip> ShowcaseTemplates::burst() const {
    return Strip("burst", kBurstSecondsPerFrame);
}

engine::Prefab<SimpleButton> ShowcaseTemplates::playButton() const {
    const std::string region = "btnPlay";
    const Art art = ArtOf(region);
    return engine::Prefab<SimpleButton>(region, [=](engine::Node& root) -> SimpleButton& {
        // The press area and the button sit on the root, while the picture and its clip go on a
        // child node that the button reaches through _button_display.
        root.AddComponent<engine::BoxCollider>(art.frame);
        auto& button = root.AddComponent<SimpleButton>();
        // The button's frames (up, down, over) lie in one row; the button plays them as a clip.
        engine::Node& picture = root.scene().CreateNode("picture", &root);
        AddPicture(picture, art.atlas, region, art.frame, DesignSpace::kUiLayer, 0);
        button._button_display = &picture.AddComponent<MovieClip>();
        // The button learns the strip's length from the catalog, so the frame count is not
        // repeated here.
        button._button_movie_col = art.columns;
        return button;
    });
}

}  // namespace content
