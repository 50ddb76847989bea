#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/FrameOutput.h"

namespace engine {

class Scene;

// Builds a frame's draw list: the main camera's view and every enabled renderer on an active node,
// clipped by the masks above it and sorted by sorting layer, then order, then tree order. The pass keeps
// its sorting storage between frames, so building a frame like the last allocates nothing.
class RenderPass {
  public:
    void Build(const Scene& scene, FrameOutput& frame);

  private:
    // An item's place in the sorted list; the index (its tree order) breaks ties.
    struct SortKey {
        int layer;
        int order;
        std::uint32_t index;
    };
    void Sort(FrameOutput& frame);

    std::vector<SortKey> keys_;
    std::vector<DrawItem> sorted_;
};

}  // namespace engine
