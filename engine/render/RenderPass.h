#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Rect.h"

namespace engine {

class FrameOutput;
class RectMask;
class Renderer;
class Scene;

// Builds a frame's draw list: the main camera's view and every enabled renderer on an active node,
// clipped by the masks above it and sorted by sorting layer, then order, then tree order. The walk
// notes the renderers in tree order, a counting sort over their (layer, order) pairs puts them in
// drawing order, and each then adds its item, so the list is built in order and no item is moved. The
// pass keeps its lists between frames: a frame like the last allocates nothing here, and while the
// scene's tree version and its sorting layers stand still the walk and the sort are not done again,
// only the masks' rectangles are worked out anew. What lies wholly outside the camera's view or its
// clip is left out of the list.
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
        int clip;             // its place in clips_; kNoClip when no mask is above it
        std::uint32_t group;  // its (layer, order) pair among groups_
    };
    static constexpr int kNoClip = -1;
    // A mask met by the walk and the clip above it; its rectangle goes to clips_ at the same place.
    struct Mask {
        const RectMask* mask;
        int outer;  // kNoClip or an earlier place
    };
    // One distinct (layer, order) pair of the frame and its renderers' span in drawing order.
    struct Group {
        int layer;
        int order;
        std::uint32_t count;
        std::uint32_t next;  // where its next renderer goes in drawOrder_
    };
    void Walk(const Scene& scene);
    void WorkOutClips();
    std::uint32_t GroupOf(int layer, int order);
    void SortPending();

    // The tree and layer versions the kept lists were made from; 0: none yet.
    std::uint64_t walkedTree_ = 0;
    std::uint64_t walkedLayers_ = 0;
    std::vector<Pending> pending_;
    std::vector<Mask> masks_;
    // The clip rectangles of the frame: each mask met, intersected with the clip above it.
    std::vector<Rect> clips_;
    std::vector<Group> groups_;
    // Where a (layer, order) pair was last found in groups_, by a hash of the pair; a hint checked
    // before use, so a clash only costs the search.
    static constexpr std::size_t kGroupHints = 64;  // the top six bits of the hash
    std::array<std::uint32_t, kGroupHints> groupHints_{};
    std::vector<std::uint32_t> groupRanks_;
    std::vector<std::uint32_t> drawOrder_;  // indices into pending_
};

}  // namespace engine
