/*
 * Reads a Variant back as a plain value or as text. The As readers ask TryGet for one exact type
 * at a time, so a kind they do not ask for gives nothing or null, while ToString visits the
 * storage and picks the form for the held type at compile time.
 */
#include "engine/scene/Variant.h"

#include <sstream>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"

namespace engine {

std::optional<float> Variant::AsNumber() const {
    // A bool gives nothing, since TryGet matches the exact type. A large int is rounded to fit a
    // float: 16777217 becomes 16777216.
    if (const int* i = TryGet<int>()) {
        return static_cast<float>(*i);
    }
    if (const float* f = TryGet<float>()) {
        return *f;
    }
    if (const double* d = TryGet<double>()) {
        return static_cast<float>(*d);
    }
    return std::nullopt;
}

std::optional<std::string> Variant::AsString() const {
    if (const std::string* text = TryGet<std::string>()) {
        return *text;
    }
    return std::nullopt;
}

Node* Variant::AsNode() const {
    const Ref<Node>* node = TryGet<Ref<Node>>();
    return node != nullptr ? node->get() : nullptr;
}

Behaviour* Variant::AsBehaviour() const {
    const Ref<Behaviour>* behaviour = TryGet<Ref<Behaviour>>();
    return behaviour != nullptr ? behaviour->get() : nullptr;
}

std::string Variant::ToString() const {
    std::ostringstream text;
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                text << "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                text << (value ? "True" : "False");
            } else if constexpr (std::is_same_v<T, Vec3>) {
                text << '(' << value.x << ", " << value.y << ", " << value.z << ')';
            } else if constexpr (std::is_same_v<T, Ref<Node>>) {
                text << (value ? value->name() : std::string("null"));
            } else if constexpr (std::is_same_v<T, Ref<Behaviour>> ||
                                 std::is_same_v<T, std::shared_ptr<SharedObject>>) {
                text << (value ? "<object>" : "null");
            } else {
                // Left here are int, float, double and text. The stream's default of six digits
                // prints 1234567.0 as 1.23457e+06.
                text << value;
            }
        },
        storage_);
    return text.str();
}

}  // namespace engine
