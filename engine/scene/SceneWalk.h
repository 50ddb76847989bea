#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Visits the active, live nodes under `node` depth first in tree order (a parent before its children,
// children in order), which is the order in which later nodes are drawn and hit on top. `visit(node,
// state)` returns the state handed to that node's children.
template <class State, class Visit>
void WalkActive(Node& node, const State& state, Visit& visit) {
    if (!node.activeSelf() || node.destroying()) {
        return;
    }
    const State inner = visit(node, state);
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        WalkActive(*node.child(i), inner, visit);
    }
}

}  // namespace engine
