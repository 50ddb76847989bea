#pragma once

#include <string>

#include "core/display/DisplayObjectContainer.h"
#include "core/fonts/ImageText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace content {

// The pieces every page is drawn on.
class PageArt {
  public:
    // A page's background picture, a region of the pages atlas, centred on `node` in the background
    // layer. It covers the design area and reaches the seam overlap past each of its edges, so that two
    // pages side by side during a slide overlap instead of meeting. Below it, on a child node, the
    // picture's surround (the region of the same name in the surrounds atlas, a larger picture at a
    // lower resolution that continues it) fills the rest of the camera's view.
    static engine::SpriteRenderer& AddBackground(engine::Node& node, const std::string& region);
    // A caption of the large font at a scale of its glyphs, its row centred on the design point (x, y)
    // of the holder.
    static void AddCaption(Norvane::Core::Display::DisplayObjectContainer& holder,
                           Norvane::Core::Fonts::ImageText& label, const std::string& text, float x, float y,
                           float scale = 1);

    // The surround pictures' size in design units, centred on the design area's centre.
    static constexpr float kSurroundWidth = 1760;
    static constexpr float kSurroundHeight = 1360;
};

}  // namespace content
