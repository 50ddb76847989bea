/*
 * Stores handlers by event id in two maps, one for handlers that take the event record and one for
 * those that take nothing. Within an id they run in the order they were added, and a dispatch runs
 * the record handlers first. Both passes share one Event, so a stop in the first also governs the
 * second.
 */
#include "core/events/EventListeners.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace Norvane::Core::Events {

template <class H>
void EventListeners::AddTo(Map<H>& map, std::int32_t id, const H& handler, std::string_view logName) {
    auto found = map.find(id);
    if (found == map.end()) {
        map.emplace(id, std::vector<H>{handler});
        return;
    }
    // A duplicate is logged and dropped, and the first registration keeps its place in the order.
    if (Holds(map, id, handler)) {
        engine::Log::Warning("has ===========Listen=" + std::string(logName));
        return;
    }
    found->second.push_back(handler);
}

template <class H>
void EventListeners::RemoveFrom(Map<H>& map, std::int32_t id, const H& handler) {
    auto found = map.find(id);
    if (found == map.end()) {
        return;
    }
    auto& list = found->second;
    auto match = std::find(list.begin(), list.end(), handler);
    if (match != list.end()) {
        list.erase(match);
    }
    // Dropping the emptied list keeps the rule that an entry has at least one handler, which
    // HasEntry relies on. The reference to the list is invalid after the erase.
    if (list.empty()) {
        map.erase(found);
    }
}

template <class H>
bool EventListeners::Holds(const Map<H>& map, std::int32_t id, const H& handler) {
    auto found = map.find(id);
    return found != map.end() &&
           std::find(found->second.begin(), found->second.end(), handler) != found->second.end();
}

template <class H, class Call>
void EventListeners::CallCopy(const Map<H>& map, Event& event, Call call) {
    auto found = map.find(event.id());
    if (found == map.end()) {
        return;
    }
    // Handlers may add, remove or clear listeners while they run, which would invalidate iteration
    // over the stored list. A handler removed during this loop is therefore still called, and one
    // added to this list waits for the next dispatch.
    const std::vector<H> copy = cloenArray(found->second);
    for (const H& handler : copy) {
        // A handler whose receiver is gone is skipped without taking part in the stop rule.
        if (!handler.expired() && event.canBeDisptached(handler.receiverHandle())) {
            // The stop state is checked again before each call. With handlers A1, B1, A2 on
            // receivers A and B, stopPropagation in A1 skips B1 but still runs A2;
            // stopImmediatePropagation skips both.
            call(handler);
        }
    }
}

void EventListeners::Add(std::int32_t id, const EventHandlerFunction& handler, std::string_view logName) {
    AddTo(listners, id, handler, logName);
}
void EventListeners::Add(std::int32_t id, const DataEventHandlerFunction& handler, std::string_view logName) {
    AddTo(dataListners, id, handler, logName);
}
void EventListeners::Remove(std::int32_t id, const EventHandlerFunction& handler) {
    RemoveFrom(listners, id, handler);
}
void EventListeners::Remove(std::int32_t id, const DataEventHandlerFunction& handler) {
    RemoveFrom(dataListners, id, handler);
}
bool EventListeners::hasListener(std::int32_t eventID, const EventHandlerFunction& handler) const {
    return Holds(listners, eventID, handler);
}
bool EventListeners::hasListener(std::int32_t eventID, const DataEventHandlerFunction& handler) const {
    return Holds(dataListners, eventID, handler);
}
bool EventListeners::HasEntry(std::int32_t eventID) const {
    return listners.count(eventID) != 0 || dataListners.count(eventID) != 0;
}

void EventListeners::Clear() {
    listners.clear();
    dataListners.clear();
}

void EventListeners::Dispatch(Event& event) const {
    CallCopy(dataListners, event, [&event](const DataEventHandlerFunction& handler) { handler(event); });
    // A data handler may have disposed of the dispatcher, and these lists with it.
    if (!event.dispatcherHandle()) {
        return;
    }
    // Looks up and copies its list only now, so a plain handler that a data handler has just added
    // for this id takes part in the same dispatch.
    CallCopy(listners, event, [](const EventHandlerFunction& handler) { handler(); });
}

}  // namespace Norvane::Core::Events
