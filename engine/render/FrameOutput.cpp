#include "engine/render/FrameOutput.h"

namespace engine {

void FrameOutput::Clear() {
    camera.reset();
    items.clear();
    immediate.clear();
}

std::vector<const DrawItem*> FrameOutput::Sprites() const {
    std::vector<const DrawItem*> sprites;
    for (const DrawItem& item : items) {
        if (std::holds_alternative<SpriteDraw>(item.shape)) {
            sprites.push_back(&item);
        }
    }
    return sprites;
}

const DrawItem* FrameOutput::FindByNode(std::string_view nodeName) const {
    for (const DrawItem& item : items) {
        if (item.nodeName == nodeName) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace engine
