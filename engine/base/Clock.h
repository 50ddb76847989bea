#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// The frame clock. Game time is scaled and advances by one frame delta per tick, so it is one delta at
// the first frame and never 0 afterwards; real time is unscaled time since start. Subclasses decide how
// long a frame took. A paused clock still counts frames and real time, but game time stands still (a
// delta of 0), so timers, tweens and waits that read it hold; resuming continues from where it stood.
class Clock {
  public:
    virtual ~Clock() = default;

    // Advances to the next frame.
    void Tick();

    float time() const { return static_cast<float>(time_); }
    float deltaTime() const { return static_cast<float>(delta_); }
    float realTime() const { return static_cast<float>(realTime_); }
    float realDeltaTime() const { return static_cast<float>(realDelta_); }
    // The real delta unrounded, as a recording of the run keeps it.
    double realDeltaSeconds() const { return realDelta_; }
    std::int64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Set by the app's lifecycle while the app is in the background.
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

  protected:
    // The real seconds the frame that is starting stands for.
    virtual double NextRealDelta() = 0;

  private:
    double time_ = 0;
    double delta_ = 0;
    double realTime_ = 0;
    double realDelta_ = 0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1;
    bool paused_ = false;
};

// Every frame lasts exactly the set delta: tests and the headless backend drive time with it.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(double frameDelta = 1.0 / 60.0) : frameDelta_(frameDelta) {}
    void setFrameDelta(double delta) { frameDelta_ = delta; }
    double frameDelta() const { return frameDelta_; }

  protected:
    double NextRealDelta() override { return frameDelta_; }

  private:
    double frameDelta_;
};

// Frames last as long as they really took, within bounds: a stall (a dragged window, a debugger)
// counts as one long frame of at most maxDelta instead of a jump.
class RealClock final : public Clock {
  public:
    explicit RealClock(double nominalDelta = 1.0 / 60.0, double maxDelta = 0.1);

  protected:
    double NextRealDelta() override;

  private:
    using SteadyClock = std::chrono::steady_clock;
    double nominalDelta_;
    double maxDelta_;
    bool started_ = false;
    SteadyClock::time_point last_;
};

}  // namespace engine
