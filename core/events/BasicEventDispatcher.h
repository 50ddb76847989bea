/*
 * Maps the string and integer forms of add, remove and dispatch onto one listener store keyed by a
 * 32-bit id. Two kinds of handler, with and without the event record, are kept apart by overload.
 * Adding and removing go through virtual hooks, while dispatching and clearEvents go straight to
 * the store, so a subclass that overrides the hooks is not told of listeners dropped by
 * clearEvents.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/events/Event.h"
#include "core/events/EventListeners.h"
#include "core/events/IDispatcher.h"

namespace Norvane::Core::Events {

// The dispatcher operations on top of an engine object kind (a behaviour on a node, or a plain
// object). The string operations hash the name and share the integer path; subclasses extend adding
// and removing through the four protected hooks, which every add and remove operation reaches.
template <class Owner>
class BasicEventDispatcher : public Owner, public IDispatcher {
  public:
    // The name is reduced to its id, so a handler added by name can also be removed or triggered
    // with the integer Event::IdOf gives for it.
    void addEventListener(std::string_view eventName, const EventHandlerFunction& handler) override {
        AddListener(Event::IdOf(eventName), handler, eventName);
    }
    void addEventListener(std::int32_t eventID, const EventHandlerFunction& handler) override {
        // The decimal text serves as the log name. It is a temporary that ends with this call, so
        // a hook that keeps the name must copy it.
        AddListener(eventID, handler, std::to_string(eventID));
    }
    void addEventListener(std::string_view eventName, const DataEventHandlerFunction& handler) override {
        AddListener(Event::IdOf(eventName), handler, eventName);
    }
    void addEventListener(std::int32_t eventID, const DataEventHandlerFunction& handler) override {
        AddListener(eventID, handler, std::to_string(eventID));
    }
    // Removal needs an equal handler, not the same object: one built again from the same receiver
    // and function matches.
    void removeEventListener(std::string_view eventName, const EventHandlerFunction& handler) override {
        RemoveListener(Event::IdOf(eventName), handler);
    }
    void removeEventListener(std::int32_t eventID, const EventHandlerFunction& handler) override {
        RemoveListener(eventID, handler);
    }
    void removeEventListener(std::string_view eventName, const DataEventHandlerFunction& handler) override {
        RemoveListener(Event::IdOf(eventName), handler);
    }
    void removeEventListener(std::int32_t eventID, const DataEventHandlerFunction& handler) override {
        RemoveListener(eventID, handler);
    }
    void dispatchEvent(std::int32_t eventID) override { dispatch(eventID, engine::Variant()); }
    void dispatchEvent(std::int32_t eventID, const engine::Variant& data) override {
        dispatch(eventID, data);
    }
    void dispatchEvent(std::string_view eventName) override { dispatch(eventName, engine::Variant()); }
    void dispatchEvent(std::string_view eventName, const engine::Variant& data) override {
        dispatch(eventName, data);
    }
    void dispatch(std::int32_t eventID) override { dispatch(eventID, engine::Variant()); }
    void dispatch(std::int32_t eventID, const engine::Variant& data) override { Send(eventID, "", data); }
    void dispatch(std::string_view eventName) override { dispatch(eventName, engine::Variant()); }
    void dispatch(std::string_view eventName, const engine::Variant& data) override {
        // Copies the text because the Event owns its name, while the view may refer to a
        // shorter-lived buffer.
        Send(Event::IdOf(eventName), std::string(eventName), data);
    }
    void clearEvents() override { listeners_.Clear(); }

    // The overload picks the list to search, so a handler registered with the event record is not
    // found as one without it.
    bool hasListener(std::int32_t eventID, const EventHandlerFunction& handler) const {
        return listeners_.hasListener(eventID, handler);
    }
    bool hasListener(std::int32_t eventID, const DataEventHandlerFunction& handler) const {
        return listeners_.hasListener(eventID, handler);
    }
    // Whether any handler is registered under the name.
    bool HasListeners(std::string_view eventName) const {
        // Looks at both kinds of handler. A handler whose receiver is gone still counts until it
        // is removed or the store is cleared.
        return listeners_.HasEntry(Event::IdOf(eventName));
    }

  protected:
    BasicEventDispatcher() = default;

    // An override must call this version, or the handler is not stored and will not be called. The
    // same holds for the removal hooks, where the handler would stay registered.
    virtual void AddListener(std::int32_t id, const EventHandlerFunction& handler, std::string_view logName) {
        listeners_.Add(id, handler, logName);
    }
    virtual void AddListener(std::int32_t id, const DataEventHandlerFunction& handler,
                             std::string_view logName) {
        listeners_.Add(id, handler, logName);
    }
    virtual void RemoveListener(std::int32_t id, const EventHandlerFunction& handler) {
        listeners_.Remove(id, handler);
    }
    virtual void RemoveListener(std::int32_t id, const DataEventHandlerFunction& handler) {
        listeners_.Remove(id, handler);
    }

  private:
    void Send(std::int32_t id, std::string name, const engine::Variant& data) {
        // The dispatcher is passed twice, once as the interface and once as the engine object
        // whose lifetime the event watches. The event lives on the stack for this one dispatch, so
        // a handler must not keep a reference to it.
        Event event(id, std::move(name), data, *this, *this);
        listeners_.Dispatch(event);
    }

    // Held by value, so it dies with the dispatcher, even when a handler destroys the dispatcher
    // in the middle of a dispatch.
    EventListeners listeners_;
};

}  // namespace Norvane::Core::Events
