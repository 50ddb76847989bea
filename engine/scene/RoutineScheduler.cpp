#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// A routine's owner is gone once it, or its node, is destroyed or being destroyed.
bool OwnerGone(const Ref<Behaviour>& owner) {
    return !owner || owner->destroying() || owner->node().destroying();
}

}  // namespace

RoutineId RoutineScheduler::Add(Behaviour& owner, std::function<bool()> ready, std::function<void()> then) {
    const RoutineId id = nextId_++;
    routines_.push_back(
        Routine{id, Ref<Behaviour>(owner), clock_.frameCount(), std::move(ready), std::move(then)});
    return id;
}

void RoutineScheduler::Cancel(RoutineId id) {
    std::erase_if(routines_, [id](const Routine& routine) { return routine.id == id; });
}

void RoutineScheduler::CancelAll(const Behaviour& owner) {
    std::erase_if(routines_, [&](const Routine& routine) { return routine.owner.get() == &owner; });
}

void RoutineScheduler::RunDue() {
    std::erase_if(routines_,
                  [](const Routine& routine) { return !routine.owner || routine.owner->destroying(); });
    // Routines may start and cancel routines while they run: walk the ids present now and look each up
    // again before running it.
    std::vector<RoutineId> due;
    for (const Routine& routine : routines_) {
        if (routine.startFrame < clock_.frameCount()) {
            due.push_back(routine.id);
        }
    }
    auto find = [this](RoutineId id) {
        return std::find_if(routines_.begin(), routines_.end(),
                            [id](const Routine& r) { return r.id == id; });
    };
    for (RoutineId id : due) {
        auto found = find(id);
        if (found == routines_.end() || OwnerGone(found->owner) || !found->ready()) {
            continue;
        }
        found = find(id);  // the condition may have started routines of its own
        if (found == routines_.end()) {
            continue;
        }
        std::function<void()> then = std::move(found->then);
        routines_.erase(found);
        then();
    }
}

}  // namespace engine
