#include "engine/base/SteppedClock.h"

#include <utility>

namespace engine {

SteppedClock::SteppedClock(std::vector<FrameStep> steps, double defaultDelta)
    : steps_(std::move(steps)), delta_(defaultDelta) {}

double SteppedClock::NextRealDelta() {
    // The frame starting now is numbered by the count of frames run before it.
    while (next_ < steps_.size() && steps_[next_].frame <= frameCount()) {
        delta_ = steps_[next_].seconds;
        ++next_;
    }
    return delta_;
}

}  // namespace engine
