#include "engine/scene/Clock.h"

#include <algorithm>

namespace engine {

void Clock::Tick() {
    realDelta_ = NextRealDelta();
    realTime_ += realDelta_;
    delta_ = realDelta_ * timeScale_;
    time_ += delta_;
    ++frameCount_;
}

RealClock::RealClock(double nominalDelta, double maxDelta)
    : nominalDelta_(nominalDelta), maxDelta_(maxDelta) {}

double RealClock::NextRealDelta() {
    const auto now = SteadyClock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return nominalDelta_;
    }
    const double elapsed = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // A frame is never shorter than a millisecond, so game time always moves forward.
    return std::clamp(elapsed, 0.001, maxDelta_);
}

}  // namespace engine
