#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Clock.h"

namespace engine {

// From its frame on, every frame lasts `seconds` of real time, until the next step.
struct FrameStep {
    std::int64_t frame = 0;
    double seconds = 0;
};

// A clock that replays the frame lengths of a recorded run: frames before the first step last the
// default delta, and each step sets the length of its frame and those after it. Steps are in frame order.
class SteppedClock final : public Clock {
  public:
    SteppedClock(std::vector<FrameStep> steps, double defaultDelta = 1.0 / 60.0);

  protected:
    double NextRealDelta() override;

  private:
    std::vector<FrameStep> steps_;
    std::size_t next_ = 0;
    double delta_;
};

}  // namespace engine
