#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Vec2.h"

namespace engine {

// A rectangular collider of `size` node units around `offset`, in the node's own space (so it turns
// and scales with the node). Pointer presses and point queries find it while it is enabled and its
// node is active.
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

    bool OverlapPoint(Vec2 world) const;

  private:
    bool enabled_ = true;
    Vec2 size_{1, 1};
    Vec2 offset_{0, 0};
};

}  // namespace engine
