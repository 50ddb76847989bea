/*
 * Adds a sprite component to a node and gives it a pivot, the windows' sorting layer and an order
 * within it. The returned reference lets callers go on to adjust the new sprite's materials.
 */
#include "content/WindowArt.h"

namespace content {

engine::SpriteRenderer& WindowArt::AddSprite(engine::Node& node, const std::string& atlas,
                                             const std::string& region, engine::Vec2 size, int order,
                                             engine::Vec2 pivot) {
    auto& sprite = node.AddComponent<engine::SpriteRenderer>(atlas, region, size);
    sprite.setPivot(pivot);
    sprite.setSortingLayerName(kWindowLayer);
    sprite.setSortingOrder(order);
    return sprite;
}

}  // namespace content
