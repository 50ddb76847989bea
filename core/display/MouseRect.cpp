/*
 * Clears the area's listeners and then runs the inherited disposal.
 */
#include "core/display/MouseRect.h"

namespace Norvane::Core::Display {

void MouseRect::Dispose() {
    clearEvents();
    InteractiveObject::Dispose();
}

}  // namespace Norvane::Core::Display
