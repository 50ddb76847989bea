#pragma once

#include "core/display/DisplayObject.h"
#include "core/display/DisplayObjectContainer.h"
#include "core/display/MovieClip.h"
#include "core/utils/Timer.h"
#include "engine/scene/Ref.h"

// The time bar of the game page: it holds the seconds left in the level and takes one step off at a
// fixed period, shows the fraction left as a fill that eases toward it with a beating heart on the
// fill's end, and tells its page "timeOutHandle" one step after the time has run out.
class GameTimer : public Norvane::Core::Display::DisplayObjectContainer {
  public:
    static constexpr const char* kTimeOutMessage = "timeOutHandle";
    // Share of the distance to its target that the fill covers on each frame.
    static constexpr float kEaseShare = 0.1f;
    // Fill scale of an empty bar.
    static constexpr float kEmptyScale = 0.01f;
    // Seconds a bonus may add at once.
    static constexpr float kMaxBonus = 3;
    static constexpr int kHeartOrder = 3;
    static constexpr int kHeartFrames = 15;
    static constexpr float kHeartSpeed = 0.04f;

    // Length of the full fill, design units.
    float time_width = 360;
    // Seconds left.
    float _timer = 0;
    // Step period, seconds.
    float timerStep = 0;
    // The most seconds the bar holds.
    float allTime = 0;
    // Seconds taken off per step.
    float Sceond_cha = 1;
    engine::Ref<Norvane::Core::Utils::Timer> UpdateTimer;
    bool _isPause = false;
    // Editor data: the heart strip and the fill, whose horizontal scale is the fraction shown.
    engine::Ref<Norvane::Core::Display::MovieClip> Heart;
    engine::Ref<Norvane::Core::Display::DisplayObject> MaskObject;

    GameTimer() = default;

    // Sets the bar up once: the fill, the step timer and the beating heart.
    void init();
    // A level's time: startTime seconds of a capacity of _allTime, one step every timeSpeed
    // thousandths of a second.
    void start(float startTime, float timeSpeed, float _allTime);
    // Empties the bar and ends it: the display and the steps stop.
    void stopTime();
    void pause();
    void unPause();
    // A bonus of at most kMaxBonus seconds, within the capacity.
    void addTime(float ary);
    // A penalty, never below 0.
    void subTime(float ary);
    // One step: the step timer's handler.
    void UpdateTimeHandler();
    // One frame of the display: the frame handler.
    void updateBar();
    void Dispose() override;

  private:
    void PlaceHeart(float fraction);
    void StopStepping();
};
