#pragma once

#include "core/events/BasicEventDispatcher.h"
#include "engine/scene/Behaviour.h"

namespace Norvane::Core::Events {

// The dispatcher as a behaviour on a scene node: the base of every display object.
class EventDispatcher : public BasicEventDispatcher<engine::Behaviour> {
  public:
    // Drops every listener and destroys the node.
    virtual void Dispose();

  protected:
    EventDispatcher() = default;

    void OnDestroy() override;
};

}  // namespace Norvane::Core::Events
