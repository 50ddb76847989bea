#include "engine/render/RenderPass.h"

#include <algorithm>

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
    int sequence = 0;
    auto visit = [&](Node& node, const std::optional<Rect>& clip) {
        std::optional<Rect> inner = clip;
        if (const RectMask* mask = node.GetComponent<RectMask>(); mask != nullptr && mask->enabled()) {
            const Rect own = mask->WorldRect();
            inner = clip ? clip->Intersect(own) : own;
        }
        if (const Renderer* renderer = node.GetComponent<Renderer>();
            renderer != nullptr && renderer->enabled()) {
            const int layer = std::max(0, scene.sortingLayers().IndexOf(renderer->sortingLayerName()));
            renderer->Collect(frame, DrawContext{layer, sequence, inner});
        }
        ++sequence;
        return inner;
    };
    for (Node* root : scene.Roots()) {
        WalkActive(*root, std::optional<Rect>{}, visit);
    }
    // Items were collected in tree order; order them by layer and sorting order through an index
    // permutation, so each item is moved once rather than at every step of the sort.
    std::vector<std::size_t> permutation(frame.items.size());
    for (std::size_t i = 0; i < permutation.size(); ++i) {
        permutation[i] = i;
    }
    const std::vector<DrawItem>& items = frame.items;
    std::stable_sort(permutation.begin(), permutation.end(), [&items](std::size_t a, std::size_t b) {
        if (items[a].layer != items[b].layer) {
            return items[a].layer < items[b].layer;
        }
        return items[a].order < items[b].order;
    });
    std::vector<DrawItem> sorted;
    sorted.reserve(frame.items.size());
    for (std::size_t index : permutation) {
        sorted.push_back(std::move(frame.items[index]));
    }
    frame.items = std::move(sorted);
}

}  // namespace engine
