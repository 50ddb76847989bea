/*
 * Wraps the inherited mouse events in a button's picture changes and its pause after a tap. Start
 * turns a movie clip picture into a one-row strip, which the pointer methods then set to a fixed
 * frame. After a release the enter-frame tick counts to the limit worked out in Start and switches
 * the input back on.
 */
#include "core/display/SimpleButton.h"

#include "core/display/MovieClip.h"
#include "core/events/Event.h"

namespace Norvane::Core::Display {

using Events::Event;

Events::EventHandlerFunction SimpleButton::WaitHandler() {
    return Events::EventHandlerFunction::Of<&SimpleButton::ButtonWaitFrameHandle>(*this);
}

MovieClip* SimpleButton::Clip() const {
    return _buttontype == ButtonType::simple ? dynamic_cast<MovieClip*>(_button_display.get()) : nullptr;
}

void SimpleButton::Start() {
    // Rounded down to whole ticks: 0.3 seconds at 60 frames a second is 18.
    _button_waittotalframes = static_cast<int>(_button_waittime * static_cast<float>(framerate()));
    if (auto* clip = dynamic_cast<MovieClip*>(_button_display.get())) {
        _buttontype = ButtonType::simple;
        clip->init(1, _button_movie_col, false, false);
    }
}

void SimpleButton::OnPointerDown() {
    // A one-frame clip has no down frame, and asking for it would only log an error.
    if (MovieClip* clip = Clip(); clip != nullptr && clip->totalFrames() > 1) {
        clip->gotoAndStop(_button_downframe);
    }
    if (_button_downalpha != 1) {
        setAlpha(_button_downalpha);
    }
    InteractiveObject::OnPointerDown();
}

void SimpleButton::OnPointerUp() {
    if (MovieClip* clip = Clip()) {
        clip->gotoAndStop(_button_upframe);
    }
    if (alpha() != 1) {
        setAlpha(1);
    }
    if (_button_needwait) {
        // The wait begins before MOUSE_UP goes out, so its listeners find the button already
        // disabled.
        setColliderEnable(false);
        interactive_mouseEnabled = false;
        _button_waitcurrentframe = 0;
        addEventListener(Event::ENTER_FRAME, WaitHandler());
    }
    InteractiveObject::OnPointerUp();
}

void SimpleButton::OnPointerDrag() {
    if (MovieClip* clip = Clip(); clip != nullptr && clip->totalFrames() > 2) {
        clip->gotoAndStop(_button_overframe);
    }
    InteractiveObject::OnPointerDrag();
}

void SimpleButton::ButtonWaitFrameHandle() {
    ++_button_waitcurrentframe;
    if (_button_waitcurrentframe >= _button_waittotalframes) {
        removeEventListener(Event::ENTER_FRAME, WaitHandler());
        setColliderEnable(true);
        interactive_mouseEnabled = true;
    }
}

void SimpleButton::Dispose() {
    if (DisplayObject* picture = _button_display.get()) {
        // The qualified call runs DisplayObject's own disposal and bypasses any override.
        picture->DisplayObject::Dispose();
    }
    _button_display = nullptr;
    removeEventListener(Event::ENTER_FRAME, WaitHandler());
    InteractiveObject::Dispose();
}

}  // namespace Norvane::Core::Display
