/*
 * Turns a sprite into one draw item: Collect takes the cached world corners, leaves the sprite out
 * when its extent cannot show, then fills in names, UVs and colour. PlaceAgain rebuilds the cache
 * when Place finds it was made for another world version.
 */
#include "engine/render/SpriteRenderer.h"

#include <array>

#include "engine/render/DrawContext.h"
#include "engine/render/FrameOutput.h"
#include "engine/scene/Node.h"

namespace engine {

const SpriteRenderer::Placement& SpriteRenderer::PlaceAgain() const {
    const Node& owner = node();
    const Affine2& toWorld = owner.LocalToWorld();
    // A size of 4 by 2 with pivot (0.5, 0) spans x -2 to 2 and y 0 to 2 before the node's map is
    // applied.
    const float left = -pivot_.x * size_.x;
    const float bottom = -pivot_.y * size_.y;
    const float right = left + size_.x;
    const float top = bottom + size_.y;
    // Bottom-left first, then round the quad; the batcher pairs UVs with corners by this order.
    placement_.corners = {toWorld.Apply({left, bottom}), toWorld.Apply({right, bottom}),
                          toWorld.Apply({right, top}), toWorld.Apply({left, top})};
    placement_.extent = WorldExtent::Of(placement_.corners);
    placedAt_ = owner.worldVersion();
    return placement_;
}

void SpriteRenderer::Collect(FrameOutput& frame, const DrawContext& context) const {
    if (atlas_.empty() && region_.empty()) {
        return;
    }
    const Placement& placed = Place();
    // Pictures parked off the screen (hidden digits, for one) cost the drawers nothing.
    if (!context.MayShow(placed.extent)) {
        return;
    }
    DrawItem& item = frame.items.emplace_back();
    item.layer = context.layer;
    item.order = sortingOrder();
    item.sequence = context.sequence;
    item.nodeName = node().internedName();
    item.clip = context.ClipOrNone();
    SpriteDraw& sprite = std::get<SpriteDraw>(item.shape);  // what a new item holds
    sprite.atlas = atlas_;
    sprite.region = region_;
    sprite.corners = placed.corners;
    Color color = color_;
    // Without a material the UVs and blend keep a new item's values.
    if (!materials().empty()) {
        const Material& first = materials().front();
        color = color * first.DrawColor();
        sprite.u0 = first.mainTextureOffset().x;
        sprite.v0 = first.mainTextureOffset().y;
        sprite.u1 = sprite.u0 + first.mainTextureScale().x;
        sprite.v1 = sprite.v0 + first.mainTextureScale().y;
        sprite.additive = first.additive();
    }
    // Swapped last, so that it mirrors the part the material picked: u 0.25 to 0.5 becomes 0.5 to
    // 0.25.
    if (flipX_) {
        std::swap(sprite.u0, sprite.u1);
    }
    sprite.color = color;
}

}  // namespace engine
