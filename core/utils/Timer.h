#pragma once

#include <memory>

#include "core/display/Sprite.h"
#include "core/utils/TimerEvent.h"
#include "engine/scene/ParamMap.h"

namespace Norvane::Core::Utils {

// A frame timer checked once per frame in the late pass, after all ordinary per-frame work. Repeating
// mode dispatches TIMER every `delay` seconds and TIMER_COMPLETE after the last step; progress mode
// dispatches TIMER every frame with the elapsed fraction of `delay` under "Percent", then
// TIMER_COMPLETE. Both may wait a start delay first; stopped time does not count.
class Timer : public Display::Sprite {
  public:
    static constexpr int TIMER_LOOP_TIMES = 1;
    static constexpr int TIMER_ONELOOP_UPDATE = 2;
    static constexpr int TIMER_ENDLESS = 10000;

    Timer() = default;

    bool running() const { return timer_running; }
    float delay() const { return timer_delay; }
    void setDelay(float value) { timer_delay = value; }
    int repeatCount() const { return timer_repeatCount; }
    void setRepeatCount(int value) { timer_repeatCount = value; }
    int currentCount() const { return timer_currentCount; }

    // Options: "delay" (start delay, seconds), "updatePara" and "completePara" (maps carried by the
    // two events), "timer_ease" (the ease type of the progress fraction).
    void init(int type, float delay, int repeatCount = TIMER_ENDLESS,
              std::shared_ptr<engine::ParamMap> Para = nullptr);
    void start();
    void stop();
    // Stops and begins afresh at the next start, the start delay pending again.
    void reset();
    float GetTimerLeftTimes() const;
    void ClearTimerEventPara();
    void Dispose() override;

  protected:
    void LateUpdate() override;

  private:
    void StepRepeating(float now);
    void StepProgress(float now);
    void Complete();

    int timer_type = TIMER_LOOP_TIMES;
    int timer_repeatCount = 1;
    int timer_currentCount = 0;
    bool timer_isDelay = false;
    bool timer_running = false;
    float timer_delay = 0;
    float timer_beginDelayTime = 0;
    float timer_lasttime = 0;
    float timer_pauseTimes = 0;
    std::shared_ptr<TimerEvent> udateEventData;
    std::shared_ptr<TimerEvent> completedEventData;
    std::shared_ptr<engine::ParamMap> updatePara;
    std::shared_ptr<engine::ParamMap> completePara;
};

}  // namespace Norvane::Core::Utils
