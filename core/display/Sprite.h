#pragma once

#include <cstdint>
#include <string_view>

#include "core/display/DisplayObjectContainer.h"
#include "engine/base/Easing.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace Norvane::Core::Display {

class Graphics;

// Something that eases a value between two ends with a chosen curve.
class IEaseTween {
  public:
    virtual ~IEaseTween() = default;
    virtual easing::EasingFunction GetEasingFunction() = 0;
    virtual float ApplyEasing(float start, float end, float value) = 0;
};

// A container with line drawing made on first use and a selectable easing curve.
class Sprite : public DisplayObjectContainer, public IEaseTween {
  public:
    enum class EaseType : std::int32_t {
        none = 0,
        linear = 1,
        easeInBack = 2,
        easeOutBack = 3,
        easeInQuad = 4,
        easeOutQuad = 5,
        easeInBounce = 6,
        easeOutBounce = 7,
    };
    static constexpr int kEaseTypeCount = 8;

    // The member's name as written above ("easeOutBack"): the text a tween takes for its curve.
    static std::string_view EaseTypeName(EaseType type);

    Sprite() = default;

    // Editor data: the drawing cloned on the first read of graphics.
    engine::Prefab<Graphics> _graphics_link;

    // The sprite's drawing, a child made from _graphics_link on the first read; null (logged) when
    // the sprite has no drawing template.
    Graphics* graphics();
    EaseType easetype() const { return _easetype; }
    void setEasetype(EaseType value);
    // Chooses the curve of the ease type (none and linear both select linear) and returns it.
    easing::EasingFunction GetEasingFunction() override;
    float ApplyEasing(float start, float end, float value) override;
    // Disposes the drawing first.
    void Dispose() override;

  protected:
    EaseType _easetype = EaseType::none;
    easing::EasingFunction _ease = nullptr;
    engine::Ref<Graphics> _spritegraphics;
};

}  // namespace Norvane::Core::Display
