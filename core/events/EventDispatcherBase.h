#pragma once

#include "core/events/BasicEventDispatcher.h"
#include "engine/scene/Object.h"

namespace Norvane::Core::Events {

// The same dispatcher as a plain object, not attached to a node.
class EventDispatcherBase : public BasicEventDispatcher<engine::Object> {
  public:
    EventDispatcherBase() = default;
    // The destruction hook: drops every listener.
    ~EventDispatcherBase() override { clearEvents(); }
};

}  // namespace Norvane::Core::Events
