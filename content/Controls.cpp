#include "content/Controls.h"

namespace content {

engine::SpriteRenderer& Controls::AddPicture(engine::Node& node, const char* atlas, const char* region,
                                             float width, float height, const char* layer, int order) {
    auto& sprite = node.AddComponent<engine::SpriteRenderer>(atlas, region, DesignSize(width, height));
    sprite.setSortingLayerName(layer);
    sprite.setSortingOrder(order);
    return sprite;
}

}  // namespace content
