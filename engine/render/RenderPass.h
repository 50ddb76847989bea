#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Rect.h"

namespace engine {

class FrameOutput;
class Renderer;
class Scene;

// Builds a frame's draw list: the main camera's view and every enabled renderer on an active node,
// clipped by the masks above it and sorted by sorting layer, then order, then tree order. The walk
// notes the renderers in tree order, a counting sort over their (layer, order) pairs puts them in
// drawing order, and each then adds its item, so the list is built in order and no item is moved. The
// pass keeps its lists between frames: a frame like the last allocates nothing here.
class RenderPass {
  public:
    void Build(const Scene& scene, FrameOutput& frame);

  private:
    // A renderer met by the walk and where it draws.
    struct Pending {
        const Renderer* renderer;
        int layer;
        int order;
        int sequence;
        std::optional<Rect> clip;
        std::uint32_t group;  // its (layer, order) pair among groups_
    };
    // One distinct (layer, order) pair of the frame and its renderers' span in drawing order.
    struct Group {
        int layer;
        int order;
        std::uint32_t count;
        std::uint32_t next;  // where its next renderer goes in drawOrder_
    };
    void Walk(const Scene& scene);
    std::uint32_t GroupOf(int layer, int order);
    void SortPending();

    std::vector<Pending> pending_;
    std::vector<Group> groups_;
    std::vector<std::uint32_t> groupRanks_;
    std::vector<std::uint32_t> drawOrder_;  // indices into pending_
};

}  // namespace engine
