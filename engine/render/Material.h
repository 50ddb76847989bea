#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

// A renderer's material: a shader name, the colour properties that shader declares ("_Color",
// "_TintColor", ...), and the main texture's offset and scale (sprite-sheet frames). The drawn colour
// is the main colour times the tint when the shader has one.
class Material {
  public:
    explicit Material(std::string name = "Default", std::string shader = "Sprites/Default");

    const std::string& name() const { return name_; }
    const std::string& shader() const { return shader_; }

    // Declares a colour property of the shader (content does this when it builds a material).
    void AddProperty(const std::string& property, Color initial = Color::White());
    bool HasProperty(std::string_view property) const { return colors_.find(property) != colors_.end(); }
    // Writing a property the shader does not declare changes nothing.
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;

    // The main colour: the "_Color" property when declared, else the material's own colour.
    Color color() const;
    void setColor(Color value);
    // The colour a draw uses, kept up to date by every change of a colour.
    Color DrawColor() const { return drawColor_; }

    Vec2 mainTextureOffset() const { return mainTextureOffset_; }
    void setMainTextureOffset(Vec2 offset) { mainTextureOffset_ = offset; }
    Vec2 mainTextureScale() const { return mainTextureScale_; }
    void setMainTextureScale(Vec2 scale) { mainTextureScale_ = scale; }

    // Additive blending (glows, sparks) rather than alpha blending; read from the shader name.
    bool additive() const { return additive_; }

  private:
    void ColorsChanged();

    std::string name_;
    std::string shader_;
    bool additive_;
    Color color_ = Color::White();
    Color drawColor_ = Color::White();
    std::map<std::string, Color, std::less<>> colors_;
    Vec2 mainTextureOffset_{0, 0};
    Vec2 mainTextureScale_{1, 1};
};

}  // namespace engine
