/*
 * Empties and searches the frame's draw list, and recycles vertex storage: Clear moves each
 * immediate primitive's vertex list into a spare pool, and TakeVertexStorage hands those lists out
 * again one at a time.
 */
#include "engine/render/FrameOutput.h"

namespace engine {

void FrameOutput::Clear() {
    camera.reset();
    items.clear();
    for (ImmediatePrimitive& primitive : immediate) {
        primitive.vertices.clear();
        spareVertices_.push_back(std::move(primitive.vertices));
    }
    immediate.clear();
}

std::vector<ImmediatePrimitive::Vertex> FrameOutput::TakeVertexStorage() {
    if (spareVertices_.empty()) {
        return {};
    }
    std::vector<ImmediatePrimitive::Vertex> storage = std::move(spareVertices_.back());
    spareVertices_.pop_back();
    return storage;
}

// The pointers lead into items itself, so they hold only until an item is added or the frame is
// cleared.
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
