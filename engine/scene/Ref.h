#pragma once

#include <memory>

#include "engine/scene/Object.h"

namespace engine {

// A weak handle to a node or a component: it reads null once its target has been destroyed, so
// anything that is not the owner of an object holds it through a Ref.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target != nullptr) {
            liveness_ = static_cast<const Object*>(target)->liveness();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return liveness_ && liveness_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Handles compare by the object they were made from, alive or not (never by a reused address).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return liveness_ == other.liveness_;
    }
    bool operator==(const T* other) const { return get() == other; }

  private:
    template <class U>
    friend class Ref;

    T* target_ = nullptr;
    std::shared_ptr<const Object::Liveness> liveness_;
};

}  // namespace engine
