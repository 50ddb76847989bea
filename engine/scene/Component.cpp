/*
 * Reaches the scene through the owning node and queues a component's destruction there, once.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Scene& Component::scene() const {
    return node_->scene();
}

void Component::WalkedSettingChanged() const {
    if (node_ != nullptr) {
        ++node_->scene_->treeVersion_;
    }
}

void Component::Destroy() {
    if (destroying_) {
        return;
    }
    destroying_ = true;
    // The flag is already set, so a fresh GetComponent lookup passes over this component while it
    // awaits its end.
    node_->ComponentsChanged();
    scene().QueueDestroy(*this);
}

}  // namespace engine
