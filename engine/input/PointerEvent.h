#pragma once

namespace engine {

// A pointer (mouse or first touch) event from the backend, in screen pixels, y down.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Move;
    float x = 0;
    float y = 0;
};

}  // namespace engine
