#include "engine/base/Clock.h"

#include <algorithm>

namespace engine {

void Clock::Tick() {
    realDelta_ = NextRealDelta();
    realTime_ += realDelta_;
    // The first frame always moves game time, so it is never 0 once a frame has run, even in an app
    // that starts in the background.
    const bool frozen = paused_ && frameCount_ > 0;
    delta_ = frozen ? 0 : realDelta_ * timeScale_;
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
