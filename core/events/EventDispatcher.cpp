/*
 * Empties the listener store on explicit disposal and again when the destruction hook runs.
 */
#include "core/events/EventDispatcher.h"

#include "engine/scene/Node.h"

namespace Norvane::Core::Events {

void EventDispatcher::Dispose() {
    clearEvents();
    node().Destroy();
}

void EventDispatcher::OnDestroy() {
    clearEvents();
}

}  // namespace Norvane::Core::Events
