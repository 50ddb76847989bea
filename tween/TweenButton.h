#pragma once

#include <cstdint>

#include "core/display/SimpleButton.h"

namespace Norvane::Core::Display {

// A button that also slides down a little while pressed: the press moves it 10 design units down from
// its rest y, the release moves it back, each over 0.2 s. The slide types can be changed only while the
// button is not pressed, so a release always undoes the press it follows.
class TweenButton : public SimpleButton {
  public:
    enum class TweenButtonType : std::int32_t {
        none = 0,
        MoveToFromButtonToTop = 1,
        MoveToFromTopToButton = 2
    };

    TweenButton() = default;

    void setTweenButtonDowntype(TweenButtonType value);
    void setTweenButtonUptype(TweenButtonType value);

    void Dispose() override;

  protected:
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

  private:
    static constexpr float kSlide = 10;
    static constexpr float kSlideTime = 0.2f;

    void SlideTo(float y);

    float _tween_source_y = 0;
    TweenButtonType _tweenButtonDowntype = TweenButtonType::MoveToFromButtonToTop;
    TweenButtonType _tweenButtonUptype = TweenButtonType::MoveToFromTopToButton;
    bool _tweencansettype = true;
};

}  // namespace Norvane::Core::Display
