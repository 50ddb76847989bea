#include "core/display/Sprite.h"

namespace Norvane::Core::Display {

void Sprite::setEasetype(EaseType value) {
    _easetype = value;
    GetEasingFunction();
}

easing::EasingFunction Sprite::GetEasingFunction() {
    switch (_easetype) {
        case EaseType::easeInBack:
            _ease = easing::easeInBack;
            break;
        case EaseType::easeOutBack:
            _ease = easing::easeOutBack;
            break;
        case EaseType::easeInQuad:
            _ease = easing::easeInQuad;
            break;
        case EaseType::easeOutQuad:
            _ease = easing::easeOutQuad;
            break;
        case EaseType::easeInBounce:
            _ease = easing::easeInBounce;
            break;
        case EaseType::easeOutBounce:
            _ease = easing::easeOutBounce;
            break;
        case EaseType::none:
        case EaseType::linear:
            _ease = easing::linear;
            break;
    }
    return _ease;
}

float Sprite::ApplyEasing(float start, float end, float value) {
    if (_ease == nullptr) {
        GetEasingFunction();
    }
    return _ease(start, end, value);
}

}  // namespace Norvane::Core::Display
