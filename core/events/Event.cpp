/*
 * Computes event ids from names and decides, handler by handler, whether a dispatch may go on.
 */
#include "core/events/Event.h"

#include <bit>

namespace Norvane::Core::Events {

std::int32_t Event::IdOf(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast to an unsigned byte stops characters above 127 from being sign-extended into
        // the upper bits of the hash.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return std::bit_cast<std::int32_t>(hash);
}

Event::Event(std::int32_t id, std::string name, engine::Variant data, IDispatcher& dispatcher,
             engine::Object& dispatcherObject)
    : _id(id),
      _name(std::move(name)),
      _data(std::move(data)),
      _dispatcher(&dispatcher),
      dispatcherHandle_(&dispatcherObject) {}

bool Event::canBeDisptached(const engine::Ref<engine::Object>& receiver) {
    if (_isLocked) {
        return false;
    }
    // The current target is no longer updated after a stop, so it still names the receiver that
    // stopped the event.
    if (_isStoped) {
        return receiver == _currentTarget;
    }
    _currentTarget = receiver;
    return true;
}

}  // namespace Norvane::Core::Events
