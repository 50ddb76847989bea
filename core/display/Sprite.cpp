/*
 * Gives a display container a drawing cloned from a template when first asked for, and an easing
 * curve picked by an enum value. The curve is cached as a function in _ease, which setEasetype
 * refreshes and ApplyEasing fills if it is still null.
 */
#include "core/display/Sprite.h"

#include <array>

#include "core/display/Graphics.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Norvane::Core::Display {

Graphics* Sprite::graphics() {
    if (_spritegraphics) {
        return _spritegraphics.get();
    }
    if (!_graphics_link.valid()) {
        engine::Log::Error("Sprite \"" + node().name() + "\" has no drawing template");
        return nullptr;
    }
    Graphics& clone = _graphics_link.Instantiate(scene());
    // Stored before addChild, so a call to graphics() made while the child is being added finds
    // this clone and does not make a second one.
    _spritegraphics = &clone;
    addChild(&clone, true);
    return _spritegraphics.get();
}

void Sprite::Dispose() {
    if (deleted()) {
        return;
    }
    // Reads the reference directly, because going through graphics() would clone a drawing just to
    // dispose of it.
    if (Graphics* drawing = _spritegraphics.get()) {
        drawing->Dispose();
    }
    _spritegraphics = nullptr;
    DisplayObjectContainer::Dispose();
}

std::string_view Sprite::EaseTypeName(EaseType type) {
    static constexpr std::array<std::string_view, kEaseTypeCount> kNames{
        "none",       "linear",      "easeInBack",   "easeOutBack",
        "easeInQuad", "easeOutQuad", "easeInBounce", "easeOutBounce",
    };
    const auto index = static_cast<std::size_t>(type);
    // A negative value becomes a huge index in the unsigned cast, so this one test covers both
    // ends: 3 gives "easeOutBack", while 8 and -1 give an empty view.
    return index < kNames.size() ? kNames[index] : std::string_view();
}

void Sprite::setEasetype(EaseType value) {
    _easetype = value;
    // Called for its effect on _ease; without it ApplyEasing, which only checks for null, would
    // keep using the previous curve.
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
