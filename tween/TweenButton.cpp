/*
 * Slides a button on press and release by launching uTween moves on y. Start has to come first, as
 * it stores the rest position both slides are measured from.
 */
#include "tween/TweenButton.h"

#include "engine/scene/NodeTween.h"
#include "tween/uTween.h"

namespace Norvane::Core::Display {

void TweenButton::setTweenButtonDowntype(TweenButtonType value) {
    if (_tweencansettype) {
        _tweenButtonDowntype = value;
    }
}

void TweenButton::setTweenButtonUptype(TweenButtonType value) {
    if (_tweencansettype) {
        _tweenButtonUptype = value;
    }
}

void TweenButton::Start() {
    _tween_source_y = y();
    SimpleButton::Start();
}

void TweenButton::SlideTo(float y) {
    // The end is an absolute y, so a press during the slide back still stops at the same place: a
    // rest of 100 always gives 110.
    uTween::MoveTo(*this, uTween::Hash("y", y, "time", kSlideTime));
}

void TweenButton::OnPointerDown() {
    // Locked before the slide begins and unlocked by OnPointerUp; the two setters ignore calls in
    // between.
    _tweencansettype = false;
    if (_tweenButtonDowntype == TweenButtonType::MoveToFromButtonToTop) {
        SlideTo(_tween_source_y + kSlide);
    }
    SimpleButton::OnPointerDown();
}

void TweenButton::OnPointerUp() {
    _tweencansettype = true;
    if (_tweenButtonUptype == TweenButtonType::MoveToFromTopToButton) {
        SlideTo(_tween_source_y);
    }
    SimpleButton::OnPointerUp();
}

void TweenButton::Dispose() {
    if (deleted()) {
        return;
    }
    // The slides would end with the node anyway; stopping them now also takes them out of the tween
    // registry at once.
    engine::NodeTween::Stop(node());
    uTween::Stop(*this);
    SimpleButton::Dispose();
}

}  // namespace Norvane::Core::Display
