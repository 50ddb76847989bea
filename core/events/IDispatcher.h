/*
 * Lets code register, remove and fire handlers without knowing the concrete dispatcher. The
 * handler's type picks the overload, so a removal has to pass the same kind of handler as the
 * registration did. A dispatch goes by name or by id, with or without a Variant of data.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "core/events/EventHandlerFunction.h"
#include "engine/scene/Variant.h"

namespace Norvane::Core::Events {

// Named events: handlers are registered under a name (or its id) and called when it is dispatched.
// dispatch and dispatchEvent are the same operation under two names.
class IDispatcher {
  public:
    // Virtual, so that deleting an implementation through an IDispatcher pointer runs its own
    // destructor.
    virtual ~IDispatcher() = default;

    virtual void addEventListener(std::string_view eventName, const EventHandlerFunction& handler) = 0;
    virtual void addEventListener(std::int32_t eventID, const EventHandlerFunction& handler) = 0;
    virtual void addEventListener(std::string_view eventName, const DataEventHandlerFunction& handler) = 0;
    virtual void addEventListener(std::int32_t eventID, const DataEventHandlerFunction& handler) = 0;
    // Registration returns no token, so a caller that wants to remove a handler must be able to
    // pass it again.
    virtual void removeEventListener(std::string_view eventName, const EventHandlerFunction& handler) = 0;
    virtual void removeEventListener(std::int32_t eventID, const EventHandlerFunction& handler) = 0;
    virtual void removeEventListener(std::string_view eventName, const DataEventHandlerFunction& handler) = 0;
    virtual void removeEventListener(std::int32_t eventID, const DataEventHandlerFunction& handler) = 0;
    virtual void dispatchEvent(std::int32_t eventID) = 0;
    virtual void dispatchEvent(std::int32_t eventID, const engine::Variant& data) = 0;
    virtual void dispatchEvent(std::string_view eventName) = 0;
    virtual void dispatchEvent(std::string_view eventName, const engine::Variant& data) = 0;
    virtual void dispatch(std::int32_t eventID) = 0;
    virtual void dispatch(std::int32_t eventID, const engine::Variant& data) = 0;
    virtual void dispatch(std::string_view eventName) = 0;
    virtual void dispatch(std::string_view eventName, const engine::Variant& data) = 0;
    // Takes no event: MoveImageTxt and Timer call it in Dispose to let go of their handlers
    // together.
    virtual void clearEvents() = 0;
};

}  // namespace Norvane::Core::Events
