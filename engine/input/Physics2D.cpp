#include "engine/input/Physics2D.h"

#include <algorithm>
#include <tuple>

#include "engine/input/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneWalk.h"

namespace engine {

BoxCollider* Physics2D::OverlapPoint(const Scene& scene, Vec2 world) {
    BoxCollider* best = nullptr;
    std::tuple<int, int, int> bestRank{};
    int sequence = 0;
    auto visit = [&](Node& node, int) {
        const int current = sequence++;
        BoxCollider* collider = node.GetComponent<BoxCollider>();
        if (collider == nullptr || !collider->enabled() || !collider->OverlapPoint(world)) {
            return 0;
        }
        int layer = 0;
        int order = 0;
        if (const Renderer* renderer = node.GetComponent<Renderer>()) {
            layer = std::max(0, scene.sortingLayers().IndexOf(renderer->sortingLayerName()));
            order = renderer->sortingOrder();
        }
        const std::tuple<int, int, int> rank{layer, order, current};
        if (best == nullptr || rank > bestRank) {
            best = collider;
            bestRank = rank;
        }
        return 0;
    };
    for (Node* root : scene.Roots()) {
        WalkActive(*root, 0, visit);
    }
    return best;
}

}  // namespace engine
