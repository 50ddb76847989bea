#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Ref.h"

namespace engine {

class InputRecorder;
class Node;
class Scene;

// Turns the backend's pointer events into the pointer hooks of behaviours. A press goes to the node of
// the topmost enabled collider under the pointer; every later frame while the pointer stays down that
// node's behaviours are told it is held; the release goes to the pressed node wherever the pointer is.
class PointerRouter {
  public:
    // Queues an event for the next frame's pointer pass (backends call this).
    void Push(PointerEvent event);
    // Where each pushed event is reported as well; null for none.
    void ReportTo(InputRecorder* recorder) { recorder_ = recorder; }

    // The pointer's last known screen position and whether it is down.
    Vec2 position() const { return position_; }
    bool isDown() const { return down_; }
    // The node the current press went to, or null.
    Node* pressedNode() const { return pressed_.get(); }

    // The pointer pass of a frame.
    void Route(Scene& scene);

  private:
    std::vector<PointerEvent> queued_;
    InputRecorder* recorder_ = nullptr;
    Vec2 position_;
    bool down_ = false;
    Ref<Node> pressed_;
    std::int64_t pressFrame_ = 0;
};

}  // namespace engine
