#pragma once

#include "core/display/Graphics.h"
#include "core/display/GraphicsLine.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Prefab.h"

namespace content {

// The templates of line drawing: the textured line of the bitmap line type, a group segment and a
// sprite's drawing, each wired with the ones it clones.
class LineTemplates {
  public:
    // A glowing textured line, drawn additively in its node's space.
    static const engine::Prefab<engine::LineRenderer>& bitmapLine();
    static const engine::Prefab<Norvane::Core::Display::GraphicsLine>& graphicsLine();
    // What a sprite's _graphics_link holds.
    static const engine::Prefab<Norvane::Core::Display::Graphics>& graphics();
};

}  // namespace content
