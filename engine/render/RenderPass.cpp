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
    if (const Camera* camera = scene.mainCamera()) {
        frame.camera = CameraView{camera->node().position(), camera->orthographicSize(), camera->aspect(),
                                  camera->backgroundColor(), camera->Viewport()};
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
    std::stable_sort(frame.items.begin(), frame.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.sequence < b.sequence;
    });
}

}  // namespace engine
