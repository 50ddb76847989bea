/*
 * Puts a sprite on a node and sets its sorting layer and order.
 */
#include "content/Controls.h"

namespace content {

// Returns the component by reference, so callers can adjust it further.
engine::SpriteRenderer& Controls::AddPicture(engine::Node& node, const char* atlas, const char* region,
                                             engine::Vec2 size, const char* layer, int order) {
    auto& sprite = node.AddComponent<engine::SpriteRenderer>(atlas, region, size);
    sprite.setSortingLayerName(layer);
    sprite.setSortingOrder(order);
    return sprite;
}

}  // namespace content
