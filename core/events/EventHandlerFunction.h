#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace Norvane::Core::Events {

class Event;

// A handler bound to a receiver and a member function (or to a free function, without receiver). Two
// handlers are equal when both the receiver and the function are the same, so the same function bound
// to two objects makes two handlers. The receiver is held weakly: once it is destroyed the handler is
// expired and is never called.
template <class... Args>
class Handler {
  public:
    template <auto Method, class Receiver>
    static Handler Of(Receiver& receiver) {
        Handler handler;
        handler.receiver_ = engine::Ref<engine::Object>(static_cast<engine::Object*>(&receiver));
        handler.bound_ = true;
        handler.thunk_ = [](engine::Object* target, Args... args) {
            (static_cast<Receiver*>(target)->*Method)(args...);
        };
        handler.identity_ = &kIdentity<Method>;
        return handler;
    }

    template <auto Function>
    static Handler Free() {
        Handler handler;
        handler.thunk_ = [](engine::Object*, Args... args) { Function(args...); };
        handler.identity_ = &kIdentity<Function>;
        return handler;
    }

    // The receiver, or null for a free function or a receiver that is gone.
    engine::Object* receiver() const { return receiver_.get(); }
    const engine::Ref<engine::Object>& receiverHandle() const { return receiver_; }
    bool expired() const { return bound_ && !receiver_; }

    // Calls the function unless the receiver is gone.
    void operator()(Args... args) const {
        if (!expired()) {
            thunk_(receiver_.get(), args...);
        }
    }

    friend bool operator==(const Handler& a, const Handler& b) {
        return a.receiver_ == b.receiver_ && a.identity_ == b.identity_;
    }

  private:
    using Thunk = void (*)(engine::Object*, Args...);

    // One distinct address per function: the function's identity, independent of how the call thunks
    // are laid out by the compiler.
    template <auto Function>
    static constexpr char kIdentity = 0;

    Handler() = default;

    engine::Ref<engine::Object> receiver_;
    bool bound_ = false;
    Thunk thunk_ = nullptr;
    const void* identity_ = nullptr;
};

// A handler without arguments.
using EventHandlerFunction = Handler<>;
// A handler that receives the event record.
using DataEventHandlerFunction = Handler<Event&>;

}  // namespace Norvane::Core::Events
