#pragma once

#include "engine/base/Vec2.h"

namespace engine {

class BoxCollider;
class Scene;

// Point queries against the scene's colliders.
class Physics2D {
  public:
    // The topmost enabled collider on an active node that contains the world point: the one whose node
    // draws on top (sorting layer, then order of its node's renderer, or of the collider itself when
    // the node has none, then tree order); null when none. The topmost modal collider holds back every
    // collider outside its own subtree that is not in a higher sorting layer, and is the answer itself
    // when nothing else is left.
    static BoxCollider* OverlapPoint(const Scene& scene, Vec2 world);
    // The topmost enabled modal collider on an active node, ranked as above: the open window that
    // holds back what lies below it; null when none.
    static BoxCollider* TopmostModal(const Scene& scene);
};

}  // namespace engine
