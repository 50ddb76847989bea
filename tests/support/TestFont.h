#pragma once

#include <string>
#include <vector>

#include "core/fonts/ImageText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"

namespace coretest {

// A font of the 41-character set whose glyphs are all `width` design units wide, as both "font1"
// and "font2"; each glyph node is named after its character.
inline void WireTestFont(Norvane::Core::Fonts::ImageText& text, float width = 16) {
    const std::string set = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,.!? ";
    std::vector<engine::Prefab<engine::Node>> glyphs;
    for (const char c : set) {
        glyphs.emplace_back(std::string(1, c), [](engine::Node& root) -> engine::Node& {
            root.AddComponent<engine::SpriteRenderer>();
            return root;
        });
    }
    text.fontList = glyphs;
    text.font2List = glyphs;
    text.widthList.assign(set.size(), width);
    text.width2List.assign(set.size(), width);
}

}  // namespace coretest
