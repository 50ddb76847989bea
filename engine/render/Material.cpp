/*
 * Keeps declared colour properties in a map and the colour to draw with beside them. Each write
 * that takes effect ends in ColorsChanged, so DrawColor only returns a stored value.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {
constexpr const char* kMainColor = "_Color";
constexpr const char* kTintColor = "_TintColor";
}  // namespace

// The match is case-sensitive and may fall anywhere in the shader name.
Material::Material(std::string name, std::string shader)
    : name_(std::move(name)),
      shader_(std::move(shader)),
      additive_(shader_.find("Additive") != std::string::npos) {}

// Declaring a property again overwrites its value. Once "_Color" is declared it hides color_,
// whose earlier value is not carried over.
void Material::AddProperty(const std::string& property, Color initial) {
    colors_[property] = initial;
    ColorsChanged();
}

void Material::SetColor(std::string_view property, Color value) {
    auto found = colors_.find(property);
    if (found != colors_.end()) {
        found->second = value;
        ColorsChanged();
    }
}

Color Material::GetColor(std::string_view property) const {
    auto found = colors_.find(property);
    return found != colors_.end() ? found->second : Color::White();
}

Color Material::color() const {
    return HasProperty(kMainColor) ? GetColor(kMainColor) : color_;
}

void Material::setColor(Color value) {
    if (HasProperty(kMainColor)) {
        SetColor(kMainColor, value);
    } else {
        color_ = value;
        ColorsChanged();
    }
}

void Material::ColorsChanged() {
    drawColor_ = HasProperty(kTintColor) ? color() * GetColor(kTintColor) : color();
}

}  // namespace engine
