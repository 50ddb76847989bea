#include "engine/render/RenderPass.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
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
            const int layer = std::max(0, layers.IndexOf(renderer->sortingLayer()));
            renderer->Collect(frame, DrawContext{layer, sequence, inner});
        }
        ++sequence;
        return inner;
    };
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        WalkActive(*scene.root(i), std::optional<Rect>{}, visit);
    }
    Sort(frame);
}

void RenderPass::Sort(FrameOutput& frame) {
    // Items were collected in tree order; order them by layer and sorting order through a list of small
    // keys, so each item is moved once rather than at every step of the sort. The index in the key
    // keeps tree order among equals, as a stable sort would.
    std::vector<DrawItem>& items = frame.items;
    keys_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        keys_.push_back(SortKey{items[i].layer, items[i].order, static_cast<std::uint32_t>(i)});
    }
    auto before = [](const SortKey& a, const SortKey& b) {
        return std::tie(a.layer, a.order, a.index) < std::tie(b.layer, b.order, b.index);
    };
    if (std::is_sorted(keys_.begin(), keys_.end(), before)) {
        return;
    }
    std::sort(keys_.begin(), keys_.end(), before);
    sorted_.clear();
    for (const SortKey& key : keys_) {
        sorted_.push_back(std::move(items[key.index]));
    }
    items.swap(sorted_);
}

}  // namespace engine
