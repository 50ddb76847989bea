#pragma once

#include <memory>

#include "core/display/DisplayObjectContainer.h"
#include "engine/scene/ParamMap.h"

namespace Norvane::Core::Display::Anim {

// The common state of the small self-driven animations: a four-phase cycle measured from the start
// of each phase, an optional start delay, and the flags. The animations run on the enter-frame tick
// and work on the node's transform in world units.
class BaseAnim : public DisplayObjectContainer {
  public:
    BaseAnim() = default;

    bool isRunAnim() const { return _isRunAnim; }
    void setIsRunAnim(bool value) { _isRunAnim = value; }
    bool isPause() const { return _isPause; }
    bool isLoop() const { return _isLoop; }
    void setIsLoop(bool value) { _isLoop = value; }
    bool isInit() const { return _isInit; }
    void setIsInit(bool value) { _isInit = value; }
    bool autoStart() const { return _autoStart; }
    void setAutoStart(bool value) { _autoStart = value; }

    // Resets the state and reads "isLoop", "AnimDelay" and "autoStart".
    virtual void Init(std::shared_ptr<engine::ParamMap> Para);
    void SetFrameTime(float DelayTime) { setFramespeed(DelayTime); }
    // The base animates nothing; the animations provide these.
    virtual void RunAnim(bool /*restart*/ = true) {}
    virtual void UpdateAnim() {}
    virtual void StopAnim() {}
    virtual void PauseAnim() {}
    virtual void ResumeAnim() {}
    // Gives up the enter-frame slot of the animation, then the container disposal.
    void Dispose() override;

  protected:
    // The Init of an animation: once only; the base state, a tick shorter than any frame, the
    // source value and the animation's own keys, then the automatic start.
    void InitAnimation(const std::shared_ptr<engine::ParamMap>& Para);
    virtual void RecordSource() = 0;
    virtual void ReadKeys(const engine::ParamMap& Para) = 0;
    // The RunAnim of an animation: initialised first if needed; a running animation restarts or
    // carries on.
    void RunAnimation(bool restart);

    Events::EventHandlerFunction UpdateHandler();
    // The start of every tick: records the phase's start time on the first tick and waits out the
    // start delay. Gives the time since the phase began, or nothing when this tick does no more.
    bool BeginTick(float& t);
    // True while t is within the phase's time; otherwise moves on to the next phase (from 3 back to
    // 0), to start at the next tick, and returns false.
    bool WithinPhase(float t, float phaseTime);
    // Marks running, starts the phase clock and takes the enter-frame slot.
    void StartRunning();
    // Gives up the enter-frame slot and returns to phase 0, not running.
    void StopRunning();

    int AnimDirect = 0;
    float isTime = 0;
    float AnimDelay = 0;

  private:
    bool _isRunAnim = false;
    bool _isPause = false;
    bool _isLoop = false;
    bool _isInit = false;
    bool _autoStart = false;
};

}  // namespace Norvane::Core::Display::Anim
