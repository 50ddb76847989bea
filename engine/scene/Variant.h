#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/base/SharedObject.h"
#include "engine/base/Vec3.h"
#include "engine/scene/Ref.h"

namespace engine {

class Node;
class Behaviour;

// One value of a message parameter or an option bag: nothing, an int, float, double, bool, text, a
// 3-vector, a weak handle to a node or a behaviour, or a shared object.
class Variant {
  public:
    using Storage = std::variant<std::monostate, int, float, double, bool, std::string, Vec3, Ref<Node>,
                                 Ref<Behaviour>, std::shared_ptr<SharedObject>>;

    Variant() = default;
    Variant(int value) : storage_(value) {}
    Variant(float value) : storage_(value) {}
    Variant(double value) : storage_(value) {}
    Variant(bool value) : storage_(value) {}
    Variant(const char* value) : storage_(std::string(value)) {}
    Variant(std::string value) : storage_(std::move(value)) {}
    Variant(Vec3 value) : storage_(value) {}
    // An enumeration member is kept as its number, as the option readers take it.
    template <class E>
    requires std::is_enum_v<E> Variant(E member) : storage_(static_cast<int>(member)) {}
    Variant(Ref<Node> node) : storage_(std::move(node)) {}
    Variant(Ref<Behaviour> behaviour) : storage_(std::move(behaviour)) {}
    template <class T>
    requires std::is_base_of_v<SharedObject, T> Variant(std::shared_ptr<T> object)
        : storage_(std::shared_ptr<SharedObject>(std::move(object))) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(storage_); }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(storage_);
    }
    // The stored value when it has exactly type T, else null.
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&storage_);
    }

    // An int, float or double as a float; nothing for any other kind.
    std::optional<float> AsNumber() const;
    // The text, or nothing when the value is not text.
    std::optional<std::string> AsString() const;
    // The node or behaviour handle's target; null when the value is not one or the target is gone.
    Node* AsNode() const;
    Behaviour* AsBehaviour() const;
    // The shared object when it is a T, else null.
    template <class T>
    std::shared_ptr<T> AsObject() const {
        const auto* object = std::get_if<std::shared_ptr<SharedObject>>(&storage_);
        return object != nullptr ? std::dynamic_pointer_cast<T>(*object) : nullptr;
    }

    const Storage& storage() const { return storage_; }

    // Same kind and same value; handles and shared objects compare by identity.
    friend bool operator==(const Variant& a, const Variant& b) { return a.storage_ == b.storage_; }

    // A short text form for log lines ("3", "1.5", "True", "hello", "(1, 2, 0)", "<object>").
    std::string ToString() const;

  private:
    Storage storage_;
};

}  // namespace engine
