#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "numbers/NumEffect.h"

// Counts the display's number up step by step: each change adds to the amount still to count, and
// the step size and the step period follow that amount, so large gains count up quickly. When the
// count is done it sends the message `Callback` to `CallbackTarget`.
class ChangeTweenNum : public NumEffect {
  public:
    // Frame periods by the amount still to count.
    static constexpr float kSlowPeriod = 0.2f;
    static constexpr float kQuickPeriod = 0.02f;
    static constexpr float kFastPeriod = 0.01f;
    static constexpr int kDefaultStep = 5;

    int AddScore = 0;
    std::string Callback;
    engine::Ref<engine::Node> CallbackTarget;
    int tmp_add = kDefaultStep;
    float delay = 0;

    ChangeTweenNum() { Name = "ChangeTweenNum"; }

    // Options: "Callback" (text), "CallbackTarget" (node).
    void init(GameScoreScript& Target, int tScore, const engine::ParamMap& Value) override;
    using NumEffect::reInit;
    void reInit(int initScore) override;
    // Options: "Score" (the amount to add), "add" (step size; 0 or absent for the default),
    // "delay" (seconds to wait before counting, kept for later changes).
    void Change(const engine::ParamMap& Value) override;
    // One counting step: the frame handler.
    void ScoreAddScore();
    // Waits `delay` seconds, then counts.
    void DelayDoHandle();
    void Dispose() override;

  private:
    void StartCounting();
    void StopCounting();

    engine::RoutineId delayRoutine_ = 0;
};
