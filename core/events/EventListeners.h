#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "core/events/Event.h"
#include "core/events/EventHandlerFunction.h"

namespace Norvane::Core::Events {

// The handler lists of a dispatcher, keyed by event id, one map per handler kind. An id has an entry
// only while its list is not empty. Dispatch calls the handlers from copies of the lists, so handlers
// may add, remove, clear and dispatch while they are being called.
class EventListeners {
  public:
    void Add(std::int32_t id, const EventHandlerFunction& handler, std::string_view logName);
    void Add(std::int32_t id, const DataEventHandlerFunction& handler, std::string_view logName);
    void Remove(std::int32_t id, const EventHandlerFunction& handler);
    void Remove(std::int32_t id, const DataEventHandlerFunction& handler);
    bool hasListener(std::int32_t eventID, const EventHandlerFunction& handler) const;
    bool hasListener(std::int32_t eventID, const DataEventHandlerFunction& handler) const;
    // Whether either kind has handlers under the id.
    bool HasEntry(std::int32_t eventID) const;
    void Clear();

    // Data handlers first, then the handlers without arguments; each list is copied when its turn
    // begins. The lists are read again only while the dispatcher of the event still exists.
    void Dispatch(Event& event) const;

    template <class H>
    static std::vector<H> cloenArray(const std::vector<H>& list) {
        return list;
    }

  private:
    template <class H>
    using Map = std::map<std::int32_t, std::vector<H>>;

    template <class H>
    static void AddTo(Map<H>& map, std::int32_t id, const H& handler, std::string_view logName);
    template <class H>
    static void RemoveFrom(Map<H>& map, std::int32_t id, const H& handler);
    template <class H>
    static bool Holds(const Map<H>& map, std::int32_t id, const H& handler);
    template <class H, class Call>
    static void CallCopy(const Map<H>& map, Event& event, Call call);

    Map<EventHandlerFunction> listners;
    Map<DataEventHandlerFunction> dataListners;
};

}  // namespace Norvane::Core::Events
