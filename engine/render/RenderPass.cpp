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
    Walk(scene);
    SortPending();
    for (const std::uint32_t index : drawOrder_) {
        const Pending& pending = pending_[index];
        pending.renderer->Collect(frame, DrawContext{pending.layer, pending.sequence, pending.clip});
    }
}

void RenderPass::Walk(const Scene& scene) {
    pending_.clear();
    groups_.clear();
    const SortingLayers& layers = scene.sortingLayers();
    int sequence = 0;
    auto visit = [&](Node& node, const std::optional<Rect>& clip) {
        std::optional<Rect> inner = clip;
        if (const RectMask* mask = node.GetComponent<RectMask>(); mask != nullptr && mask->enabled()) {
            const Rect own = mask->WorldRect();
            inner = clip ? clip->Intersect(own) : own;
        }
        if (const Renderer* renderer = node.GetComponent<Renderer>();
            renderer != nullptr && renderer->enabled()) {
            const int layer = std::max(0, renderer->LayerIndex(layers));
            const int order = renderer->sortingOrder();
            const std::uint32_t group = GroupOf(layer, order);
            pending_.push_back(Pending{renderer, layer, order, sequence, inner, group});
        }
        ++sequence;
        return inner;
    };
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        WalkActive(*scene.root(i), std::optional<Rect>{}, visit);
    }
}

std::uint32_t RenderPass::GroupOf(int layer, int order) {
    // Neighbours in the tree mostly share their pair: try the last one met first.
    if (!pending_.empty()) {
        const std::uint32_t last = pending_.back().group;
        if (groups_[last].layer == layer && groups_[last].order == order) {
            ++groups_[last].count;
            return last;
        }
    }
    for (std::uint32_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].layer == layer && groups_[i].order == order) {
            ++groups_[i].count;
            return i;
        }
    }
    groups_.push_back(Group{layer, order, 1, 0});
    return static_cast<std::uint32_t>(groups_.size() - 1);
}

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
    for (const std::uint32_t rank : groupRanks_) {
        groups_[rank].next = start;
        start += groups_[rank].count;
    }
    drawOrder_.resize(pending_.size());
    for (std::uint32_t i = 0; i < pending_.size(); ++i) {
        drawOrder_[groups_[pending_[i].group].next++] = i;
    }
}

}  // namespace engine
