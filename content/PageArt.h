#pragma once

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace content {

// The pieces every page is drawn on.
class PageArt {
  public:
    // A page's background picture, a region of the pages atlas, centred on `node` in the background
    // layer. It covers the design area and reaches the seam overlap past each of its edges, so that two
    // pages side by side during a slide overlap instead of meeting.
    static engine::SpriteRenderer& AddBackground(engine::Node& node, const std::string& region);
};

}  // namespace content
