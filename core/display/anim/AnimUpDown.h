#pragma once

#include "core/display/anim/BaseAnim.h"

namespace Norvane::Core::Display::Anim {

// Bobs the node up by UpDis over UpTime and back, then down by DownDis over DownTime and back, in
// world units on its local y. With "RanPos" 1 the distances vary at random after each cycle.
class AnimUpDown : public BaseAnim {
  public:
    AnimUpDown() = default;

    // Reads "RanPos", "UpDis", "DownDis", "UpTime" and "DownTime" as well.
    void Init(std::shared_ptr<engine::ParamMap> Para) override { InitAnimation(Para); }
    void RunAnim(bool restart = true) override { RunAnimation(restart); }
    void UpdateAnim() override;
    void StopAnim() override;

    int RanPos = 0;
    float S_UpDis = 0;
    float S_DownDis = 0;
    float UpDis = 0.08f;
    float DownDis = 0.08f;
    float UpTime = 0.8f;
    float DownTime = 0.8f;
    float Source_Loc_Y = 0;

  protected:
    void RecordSource() override;
    void ReadKeys(const engine::ParamMap& Para) override;

  private:
    void SetLocalY(float y);
};

}  // namespace Norvane::Core::Display::Anim
