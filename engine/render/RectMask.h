#pragma once

#include "engine/base/Vec2.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

// A rectangular mask: whatever is drawn by its node's subtree is clipped to the rectangle, which is
// `size` in the node's own units around `center`. Masks nest by intersection. A rotated mask clips to
// the rectangle that encloses it.
class RectMask final : public Component {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) {
        enabled_ = enabled;
        WalkedSettingChanged();
    }
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    Vec2 center() const { return center_; }
    void setCenter(Vec2 center) { center_ = center; }

    // The clip rectangle in world units.
    Rect WorldRect() const;

  private:
    bool enabled_ = true;
    Vec2 size_{1, 1};
    Vec2 center_{0, 0};
};

}  // namespace engine
