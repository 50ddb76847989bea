#include "engine/input/Physics2D.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/input/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneWalk.h"

namespace engine {
namespace {

// Where a collider stands in the drawing: sorting layer, order, tree order.
using Rank = std::tuple<int, int, int>;

struct Candidate {
    BoxCollider* collider;
    Rank rank;
};

Rank RankOf(const Scene& scene, const BoxCollider& collider, int sequence) {
    const Node& node = collider.node();
    const Renderer* renderer = node.GetComponent<Renderer>();
    const std::string& layer =
        renderer != nullptr ? renderer->sortingLayerName() : collider.sortingLayerName();
    const int order = renderer != nullptr ? renderer->sortingOrder() : collider.sortingOrder();
    return {std::max(0, scene.sortingLayers().IndexOf(layer)), order, sequence};
}

// Whether a modal collider lets the ray reach a candidate: one of its own node or below it, or one in
// a higher sorting layer.
bool PassesModal(const Candidate& candidate, const Candidate& modal) {
    const Node& node = candidate.collider->node();
    const Node& window = modal.collider->node();
    return &node == &window || node.IsDescendantOf(window) ||
           std::get<0>(candidate.rank) > std::get<0>(modal.rank);
}

}  // namespace

BoxCollider* Physics2D::OverlapPoint(const Scene& scene, Vec2 world) {
    std::vector<Candidate> hits;
    std::optional<Candidate> modal;
    int sequence = 0;
    auto visit = [&](Node& node, int) {
        const int current = sequence++;
        BoxCollider* collider = node.GetComponent<BoxCollider>();
        // A modal collider is hit wherever the point is.
        if (collider == nullptr || !collider->enabled() ||
            (!collider->modal() && !collider->OverlapPoint(world))) {
            return 0;
        }
        const Candidate candidate{collider, RankOf(scene, *collider, current)};
        if (collider->modal() && (!modal || candidate.rank > modal->rank)) {
            modal = candidate;
        }
        hits.push_back(candidate);
        return 0;
    };
    for (Node* root : scene.Roots()) {
        WalkActive(*root, 0, visit);
    }
    const Candidate* best = nullptr;
    for (const Candidate& hit : hits) {
        if (modal && !PassesModal(hit, *modal)) {
            continue;
        }
        if (best == nullptr || hit.rank > best->rank) {
            best = &hit;
        }
    }
    return best != nullptr ? best->collider : nullptr;
}

}  // namespace engine
