/*
 * Builds a frame's draw list from the scene. The tree walk, which records renderers and masks, and
 * the sort are redone only when the tree or sorting layer version changes; the camera and the
 * clips are worked out on each build. Each recorded renderer then adds its own items in draw
 * order, so frame.items comes out sorted without being sorted itself.
 */
#include "engine/render/RenderPass.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FrameOutput.h"
#include "engine/render/RectMask.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneWalk.h"

namespace engine {

void RenderPass::Build(const Scene& scene, FrameOutput& frame) {
    frame.Clear();
    frame.pictures = &scene.pictures();
    if (const Camera* camera = scene.mainCamera()) {
        frame.camera = CameraView{camera->node().position(), camera->orthographicSize(), camera->aspect(),
                                  camera->backgroundColor(), camera->Viewport(),         camera->WorldView()};
    }
    // pending_ and masks_ hold plain pointers into the tree between frames, so whatever adds,
    // removes or reorders walked components has to raise a version before the next build.
    if (walkedTree_ != scene.treeVersion() || walkedLayers_ != scene.sortingLayers().version()) {
        Walk(scene);
        SortPending();
        walkedTree_ = scene.treeVersion();
        walkedLayers_ = scene.sortingLayers().version();
    }
    // Must finish before the loop below takes addresses in clips_, since growing the vector could
    // move them.
    WorkOutClips();
    // Points into the frame's own camera, which stays put while renderers collect. Without a main
    // camera it is null and nothing is culled by view.
    const Rect* view = frame.camera ? &frame.camera->view : nullptr;
    for (const std::uint32_t index : drawOrder_) {
        const Pending& pending = pending_[index];
        const Rect* clip =
            pending.clip != kNoClip ? &clips_[static_cast<std::size_t>(pending.clip)] : nullptr;
        pending.renderer->Collect(frame, DrawContext{pending.layer, pending.sequence, clip, view});
    }
}

void RenderPass::Walk(const Scene& scene) {
    pending_.clear();
    masks_.clear();
    groups_.clear();
    const SortingLayers& layers = scene.sortingLayers();
    int sequence = 0;
    auto visit = [&](Node& node, int clip) {
        int inner = clip;
        // The mask is handled before the renderer, so it also clips a renderer on its own node. An
        // outer mask is recorded before those inside it, so its index is the smaller one.
        if (const RectMask* mask = node.GetComponent<RectMask>(); mask != nullptr && mask->enabled()) {
            masks_.push_back(Mask{mask, clip});
            inner = static_cast<int>(masks_.size() - 1);
        }
        if (const Renderer* renderer = node.GetComponent<Renderer>();
            renderer != nullptr && renderer->enabled()) {
            // A negative layer index falls back to layer 0.
            const int layer = std::max(0, renderer->LayerIndex(layers));
            const int order = renderer->sortingOrder();
            const std::uint32_t group = GroupOf(layer, order);
            pending_.push_back(Pending{renderer, layer, order, sequence, inner, group});
        }
        // Counts visited nodes with or without a renderer, so sequence numbers may have gaps but
        // still rise in tree order.
        ++sequence;
        return inner;
    };
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        WalkActive(*scene.root(i), kNoClip, visit);
    }
}

void RenderPass::WorkOutClips() {
    // Masks move with their nodes: their rectangles are the only part of the walk worked out each frame.
    clips_.clear();
    for (const Mask& mask : masks_) {
        const Rect own = mask.mask->WorldRect();
        // The outer clip already includes the masks around it, so one intersection is enough. If
        // the outer spans x 0 to 10 and this one 4 to 20, the result spans 4 to 10. Masks that do
        // not meet give a zero-size clip, which is not the same as no clip.
        clips_.push_back(mask.outer != kNoClip ? clips_[static_cast<std::size_t>(mask.outer)].Intersect(own)
                                               : own);
    }
}

// Returns the index of the pair's group and adds one to its count. It has to run before the
// renderer is put on pending_, because back() is taken as the previous renderer.
std::uint32_t RenderPass::GroupOf(int layer, int order) {
    // Neighbours in the tree mostly share their pair: try the last one met first, then the hint.
    auto matches = [&](std::uint32_t group) {
        return group < groups_.size() && groups_[group].layer == layer && groups_[group].order == order;
    };
    if (!pending_.empty() && matches(pending_.back().group)) {
        ++groups_[pending_.back().group].count;
        return pending_.back().group;
    }
    const std::uint32_t mixed =
        static_cast<std::uint32_t>(layer) * 0x9E3779B1u ^ static_cast<std::uint32_t>(order) * 0x85EBCA6Bu;
    const std::size_t hint = mixed >> 26;  // the top six bits: kGroupHints places
    // The hint may be left from an earlier walk or belong to another pair with the same top bits.
    // matches checks both range and pair, so a wrong hint only costs the linear search below.
    std::uint32_t group = groupHints_[hint];
    if (!matches(group)) {
        group = 0;
        while (group < groups_.size() && !matches(group)) {
            ++group;
        }
        if (group == groups_.size()) {
            groups_.push_back(Group{layer, order, 0, 0});
        }
        groupHints_[hint] = group;
    }
    ++groups_[group].count;
    return group;
}

// A counting sort: group counts become starting places, so the cost of comparing depends on the
// number of distinct pairs, not of renderers.
void RenderPass::SortPending() {
    // The few distinct pairs are sorted; each renderer then takes the next place of its pair's span,
    // which keeps tree order within a pair.
    groupRanks_.resize(groups_.size());
    for (std::uint32_t i = 0; i < groupRanks_.size(); ++i) {
        groupRanks_[i] = i;
    }
    std::sort(groupRanks_.begin(), groupRanks_.end(), [this](std::uint32_t a, std::uint32_t b) {
        return std::tie(groups_[a].layer, groups_[a].order) < std::tie(groups_[b].layer, groups_[b].order);
    });
    std::uint32_t start = 0;
    // Counts of 3, 2 and 1 in sorted order give starts of 0, 3 and 5.
    for (const std::uint32_t rank : groupRanks_) {
        groups_[rank].next = start;
        start += groups_[rank].count;
    }
    drawOrder_.resize(pending_.size());
    for (std::uint32_t i = 0; i < pending_.size(); ++i) {
        // If renderers 0, 1 and 2 are in groups A, B, A and B sorts first, B starts at 0 and A at
        // 1, so drawOrder_ becomes 1, 0, 2.
        drawOrder_[groups_[pending_[i].group].next++] = i;
    }
}

}  // namespace engine
