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
    const int order = renderer != nullptr ? renderer->sortingOrder() : collider.sortingOrder();
    const int layer = renderer != nullptr ? renderer->LayerIndex(scene.sortingLayers())
                                          : scene.sortingLayers().IndexOf(collider.sortingLayerName());
    return {std::max(0, layer), order, sequence};
}

// Whether a modal collider lets the ray reach a candidate: one of its own node or below it, or one in
// a higher sorting layer.
bool PassesModal(const Candidate& candidate, const Candidate& modal) {
    const Node& node = candidate.collider->node();
    const Node& window = modal.collider->node();
    return &node == &window || node.IsDescendantOf(window) ||
           std::get<0>(candidate.rank) > std::get<0>(modal.rank);
}

// Calls visit(candidate) for every enabled collider on an active node, ranked in tree order.
template <class Visit>
void VisitColliders(const Scene& scene, Visit visit) {
    int sequence = 0;
    auto walk = [&](Node& node, int) {
        const int current = sequence++;
        if (BoxCollider* collider = node.GetComponent<BoxCollider>();
            collider != nullptr && collider->enabled()) {
            visit(Candidate{collider, RankOf(scene, *collider, current)});
        }
        return 0;
    };
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        WalkActive(*scene.root(i), 0, walk);
    }
}

void KeepTopmostModal(std::optional<Candidate>& modal, const Candidate& candidate) {
    if (candidate.collider->modal() && (!modal || candidate.rank > modal->rank)) {
        modal = candidate;
    }
}

}  // namespace

BoxCollider* Physics2D::OverlapPoint(const Scene& scene, Vec2 world) {
    std::vector<Candidate> hits;
    std::optional<Candidate> modal;
    VisitColliders(scene, [&](const Candidate& candidate) {
        // A modal collider is hit wherever the point is.
        if (!candidate.collider->modal() && !candidate.collider->OverlapPoint(world)) {
            return;
        }
        KeepTopmostModal(modal, candidate);
        hits.push_back(candidate);
    });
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

BoxCollider* Physics2D::TopmostModal(const Scene& scene) {
    std::optional<Candidate> modal;
    VisitColliders(scene, [&](const Candidate& candidate) { KeepTopmostModal(modal, candidate); });
    return modal ? modal->collider : nullptr;
}

}  // namespace engine
