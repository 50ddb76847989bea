#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

class Clock;

// The waiting routines of a scene. Each belongs to a behaviour and is dropped, without running, once
// that behaviour is destroyed. A routine is first checked in the frame after it was started.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}

    RoutineId Add(Behaviour& owner, std::function<bool()> ready, std::function<void()> then);
    void Cancel(RoutineId id);
    void CancelAll(const Behaviour& owner);
    // Runs, in start order, every routine whose wait is over; called once per frame after Update.
    void RunDue();
    std::size_t pendingCount() const { return routines_.size(); }

  private:
    struct Routine {
        RoutineId id;
        Ref<Behaviour> owner;
        std::int64_t startFrame;
        std::function<bool()> ready;
        std::function<void()> then;
    };

    const Clock& clock_;
    RoutineId nextId_ = 1;
    std::vector<Routine> routines_;
};

}  // namespace engine
