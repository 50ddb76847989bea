#pragma once

namespace engine {

class FrameOutput;
class Scene;

// Builds a frame's draw list: the main camera's view and every enabled renderer on an active node,
// clipped by the masks above it and sorted by sorting layer, then order, then tree order.
class RenderPass {
  public:
    static void Build(const Scene& scene, FrameOutput& frame);
};

}  // namespace engine
