#include "app/FingerTouch.h"

#include <emscripten/emscripten.h>

// The event goes to the canvas at the point of the page over the canvas pixel, so that it takes the
// path of a player's mouse: the page, the backend's listeners, the backend's queue.
// clang-format off
EM_JS(void, TwinPawsDispatchPointer, (int kind, double x, double y), {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    const pixelsPerCss = box.width > 0 ? canvas.width / box.width : 1;
    const names = ["mousedown", "mousemove", "mouseup"];
    canvas.dispatchEvent(new MouseEvent(names[kind], {
        bubbles: true, cancelable: true, button: 0, buttons: kind === 2 ? 0 : 1,
        clientX: box.left + x / pixelsPerCss, clientY: box.top + y / pixelsPerCss,
    }));
});
// clang-format on

void FingerTouch::Deliver(engine::Scene&, engine::PointerEvent event) {
    const int kind = event.type == engine::PointerEvent::Type::Down   ? 0
                     : event.type == engine::PointerEvent::Type::Move ? 1
                                                                      : 2;
    TwinPawsDispatchPointer(kind, event.x, event.y);
}
