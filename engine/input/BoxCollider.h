#pragma once

#include <string>
#include <utility>

#include "engine/base/DesignSpace.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

// A rectangular collider of `size` node units around `offset`, in the node's own space (so it turns
// and scales with the node). Pointer presses and point queries find it while it is enabled and its
// node is active.
//
// A modal collider (an open window's) stops the ray wherever the point is, whatever its size and
// however its node is scaled or moved by an animation: nothing in its sorting layer or a lower one is
// hit, except the colliders of its own node and of the nodes below it.
class BoxCollider final : public Component {
  public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size, Vec2 offset = {}) : size_(size), offset_(offset) {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) { offset_ = offset; }

    bool modal() const { return modal_; }
    void setModal(bool modal) { modal_ = modal; }
    // The sorting layer and order a collider ranks by when its node has no renderer.
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    bool OverlapPoint(Vec2 world) const;

  private:
    bool enabled_ = true;
    Vec2 size_{1, 1};
    Vec2 offset_{0, 0};
    bool modal_ = false;
    std::string sortingLayerName_ = DesignSpace::kDefaultLayer;
    int sortingOrder_ = 0;
};

}  // namespace engine
