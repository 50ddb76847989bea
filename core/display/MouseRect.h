#pragma once

#include "core/display/InteractiveObject.h"

namespace Norvane::Core::Display {

// A bare interactive area whose listeners can be dropped at once.
class MouseRect : public InteractiveObject {
  public:
    MouseRect() = default;

    // Nothing to set up: the area is its node's collider.
    void Init() {}
    void stopListners() { clearEvents(); }
    // Drops the listeners first, so that not even the removal is reported.
    void Dispose() override;
};

}  // namespace Norvane::Core::Display
