/*
 * Makes two shared templates, a bare node and a caption wired to the bitmap fonts; each is a
 * function-local static, made at the first call and returned by reference to the same object after
 * that.
 */
#include "content/SharedTemplates.h"

#include "content/fonts/BitmapFonts.h"

namespace content {

const engine::Prefab<engine::Node>& SharedTemplates::emptyObject() {
    static const engine::Prefab<engine::Node> prefab(
        "Object", [](engine::Node& root) -> engine::Node& { return root; });
    return prefab;
}

const engine::Prefab<Norvane::Core::Fonts::ImageText>& SharedTemplates::imageText() {
    static const engine::Prefab<Norvane::Core::Fonts::ImageText> prefab(
        "ImageText", [](engine::Node& root) -> Norvane::Core::Fonts::ImageText& {
            auto& text = root.AddComponent<Norvane::Core::Fonts::ImageText>();
            BitmapFonts::Wire(text);
            return text;
        });
    return prefab;
}

}  // namespace content
