/*
 * Queues pointer events and, once a frame, turns them into behaviour hooks. Route replays the
 * queue in order, remembering the pressed node from the down event to the up event, and afterwards
 * sends at most one drag to a node still held.
 */
#include "engine/input/PointerRouter.h"

#include "engine/base/Clock.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

void PointerRouter::Push(PointerEvent event) {
    if (recorder_ != nullptr) {
        recorder_->Pointer(event);
    }
    queued_.push_back(event);
}
namespace {

template <class Hook>
void CallOnNode(Node& node, Hook hook) {
    // Gathered before any hook runs and checked again before each call, because a hook may disable
    // or remove a later receiver.
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* behaviour : node.GetComponents<Behaviour>()) {
        receivers.emplace_back(behaviour);
    }
    for (const Ref<Behaviour>& receiver : receivers) {
        if (receiver && receiver->isActiveAndEnabled()) {
            hook(*receiver);
        }
    }
}

}  // namespace

void PointerRouter::Route(Scene& scene) {
    std::vector<PointerEvent> events;
    // Emptied first, so an event pushed by a hook waits for the next pass.
    events.swap(queued_);
    for (const PointerEvent& event : events) {
        position_ = {event.x, event.y};
        // A second down without an up between them only moves the position.
        if (event.type == PointerEvent::Type::Down && !down_) {
            down_ = true;
            pressed_ = nullptr;
            pressFrame_ = scene.clock().frameCount();
            const Camera* camera = scene.mainCamera();
            if (camera == nullptr) {
                continue;
            }
            const Vec3 world = camera->ScreenToWorldPoint({event.x, event.y, 0});
            if (BoxCollider* hit = Physics2D::OverlapPoint(scene, world.xy())) {
                pressed_ = &hit->node();
                CallOnNode(hit->node(), [](Behaviour& b) { b.OnPointerDown(); });
            }
        } else if (event.type == PointerEvent::Type::Up && down_) {
            down_ = false;
            if (Node* pressed = pressed_.get()) {
                // Cleared before the hooks, so pressedNode() is already null inside OnPointerUp.
                pressed_ = nullptr;
                CallOnNode(*pressed, [](Behaviour& b) { b.OnPointerUp(); });
            }
        }
    }
    Node* held = pressed_.get();
    // A press in frame 7 gets its first drag in frame 8.
    if (down_ && held != nullptr && !held->destroying() && scene.clock().frameCount() > pressFrame_) {
        CallOnNode(*held, [](Behaviour& b) { b.OnPointerDrag(); });
    }
}

}  // namespace engine
