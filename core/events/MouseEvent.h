#pragma once

namespace Norvane::Core::Events {

// The names of the pointer events of interactive display objects.
class MouseEvent {
  public:
    static constexpr const char* MOUSE_DOWN = "mousedown";
    static constexpr const char* MOUSE_UP = "mouseup";
    static constexpr const char* MOUSE_MOVE = "mouseDrag";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
};

}  // namespace Norvane::Core::Events
