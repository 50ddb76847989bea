#pragma once

#include <string>

#include "content/DesignUnits.h"
#include "engine/base/Vec2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "pages/WindowsBase.h"

namespace content {

// The pieces the window templates are drawn with: sprites in the windows' sorting layer (sizes in
// design units come from DesignUnits.h).
class WindowArt {
  public:
    // Windows draw above the pages, in the sorting layer of the windows.
    static constexpr const char* kWindowLayer = WindowsBase::kWindowLayer;
    static engine::SpriteRenderer& AddSprite(engine::Node& node, const std::string& atlas,
                                             const std::string& region, engine::Vec2 size, int order,
                                             engine::Vec2 pivot = {0.5f, 0.5f});

    // A new child node carrying a fresh T.
    template <class T>
    static T& AddPiece(engine::Node& parent, const char* name) {
        return parent.scene().CreateNode(name, &parent).AddComponent<T>();
    }
};

}  // namespace content
