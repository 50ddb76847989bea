#pragma once

#include <cstdint>
#include <string_view>

#include "core/display/DisplayObject.h"

namespace Norvane::Core::Display {

// A display object that turns the pointer notifications of its node's collider into mouse events:
// press, release, double click, and drag positions while a drag listener is registered.
class InteractiveObject : public DisplayObject {
  public:
    InteractiveObject() = default;

    bool mouseEnabled() const { return interactive_mouseEnabled && colliderEnable(); }
    void setMouseEnabled(bool value);

    void clearEvents() override;

  protected:
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerDrag() override;

    // The single drag slot: a second drag listener is ignored, removing one stops the drag events.
    void AddListener(std::int32_t id, const Events::EventHandlerFunction& handler,
                     std::string_view logName) override;
    void AddListener(std::int32_t id, const Events::DataEventHandlerFunction& handler,
                     std::string_view logName) override;
    void RemoveListener(std::int32_t id, const Events::EventHandlerFunction& handler) override;
    void RemoveListener(std::int32_t id, const Events::DataEventHandlerFunction& handler) override;

    bool interactive_moving = false;
    float downLastTime = 0;
    bool interactive_mouseEnabled = true;

  private:
    static constexpr float kDoubleClickSeconds = 0.1f;
    static std::int32_t MouseMoveId();

    template <class H>
    void AddDragged(std::int32_t id, const H& handler, std::string_view logName);
    template <class H>
    void RemoveDragged(std::int32_t id, const H& handler);
};

}  // namespace Norvane::Core::Display
