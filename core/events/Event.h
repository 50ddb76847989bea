#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Variant.h"

namespace Norvane::Core::Events {

class IDispatcher;

// The record of one dispatch: which event, its payload, who dispatches it, and the stop state that the
// handlers of this dispatch share.
class Event {
  public:
    static constexpr const char* ENTER_FRAME = "enterframe";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* FLY_SCORE_END = "flyscoreend";

    // The id of an event name: the 32-bit FNV-1a hash of its text.
    static std::int32_t IdOf(std::string_view name);

    // `dispatcherObject` is the dispatcher seen as an engine object, so that the record can tell
    // when the dispatcher is gone.
    Event(std::int32_t id, std::string name, engine::Variant data, IDispatcher& dispatcher,
          engine::Object& dispatcherObject);

    std::int32_t id() const { return _id; }
    const std::string& name() const { return _name; }
    const engine::Variant& data() const { return _data; }
    // The dispatching object, null once it is gone.
    IDispatcher* target() const { return dispatcher(); }
    IDispatcher* dispatcher() const { return dispatcherHandle_ ? _dispatcher : nullptr; }
    const engine::Ref<engine::Object>& dispatcherHandle() const { return dispatcherHandle_; }
    engine::Object* currentTarget() const { return _currentTarget.get(); }
    bool isStoped() const { return _isStoped; }
    bool isLocked() const { return _isLocked; }

    // Only the handlers of the current receiver still run.
    void stopPropagation() { _isStoped = true; }
    // No further handler runs.
    void stopImmediatePropagation() {
        _isStoped = true;
        _isLocked = true;
    }
    // Whether a handler of `receiver` may run now; records the receiver as the current target while
    // the event is not stopped.
    bool canBeDisptached(const engine::Ref<engine::Object>& receiver);

  private:
    std::int32_t _id;
    std::string _name;
    engine::Variant _data;
    IDispatcher* _dispatcher;
    engine::Ref<engine::Object> dispatcherHandle_;
    bool _isStoped = false;
    bool _isLocked = false;
    engine::Ref<engine::Object> _currentTarget;
};

}  // namespace Norvane::Core::Events
