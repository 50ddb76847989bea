#include "content/PageArt.h"

#include "content/DesignUnits.h"
#include "engine/render/Material.h"

namespace content {
namespace {

// How far inside its region's edges the background samples its art, in design units. Filtered right
// at an edge, the art mixes with the clear padding around the region in the atlas into a dark fringe,
// which shows wherever that edge lies over other art, as it does during a slide; the art has at least
// one texel a design unit, so half a unit keeps every sample clear of the padding.
constexpr float kEdgeInset = 0.5f;

}  // namespace

engine::SpriteRenderer& PageArt::AddBackground(engine::Node& node, const std::string& region) {
    auto& picture = node.AddComponent<engine::SpriteRenderer>(
        "pages", region,
        DesignSize(DesignSpace::kWidth + 2 * kSeamOverlap, DesignSpace::kHeight + 2 * kSeamOverlap));
    picture.setSortingLayerName(DesignSpace::kBackgroundLayer);
    engine::Material& art = picture.materials().emplace_back();
    art.setMainTextureOffset({kEdgeInset / DesignSpace::kWidth, kEdgeInset / DesignSpace::kHeight});
    art.setMainTextureScale(
        {1 - 2 * kEdgeInset / DesignSpace::kWidth, 1 - 2 * kEdgeInset / DesignSpace::kHeight});
    return picture;
}

}  // namespace content
