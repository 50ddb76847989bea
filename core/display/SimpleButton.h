#pragma once

#include <cstdint>

#include "core/display/InteractiveObject.h"
#include "engine/scene/Ref.h"

namespace Norvane::Core::Display {

class MovieClip;

// A button: pressed, it shows the down frame of its picture clip (if it has one) and a lowered alpha;
// released, it shows the up frame again and waits a number of enter-frame ticks with its collider off,
// so that one tap cannot trigger twice.
class SimpleButton : public InteractiveObject {
  public:
    enum class ButtonType : std::int32_t { none = 0, simple = 1 };

    static constexpr int _button_upframe = 1;
    static constexpr int _button_downframe = 2;
    static constexpr int _button_overframe = 3;

    SimpleButton() = default;

    // Editor data.
    engine::Ref<DisplayObject> _button_display;
    int _button_movie_col = 1;
    float _button_downalpha = 0.95f;
    bool _button_needwait = true;
    float _button_waittime = 0.3f;

    ButtonType buttontype() const { return _buttontype; }
    void setButtontype(ButtonType value) { _buttontype = value; }
    // One tick of the wait after a release.
    void ButtonWaitFrameHandle();
    void Dispose() override;

  protected:
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerDrag() override;

  private:
    MovieClip* Clip() const;
    Events::EventHandlerFunction WaitHandler();

    ButtonType _buttontype = ButtonType::none;
    int _button_waittotalframes = 0;
    int _button_waitcurrentframe = 0;
};

}  // namespace Norvane::Core::Display
