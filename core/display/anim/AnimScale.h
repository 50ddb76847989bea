#pragma once

#include "core/display/anim/BaseAnim.h"

namespace Norvane::Core::Display::Anim {

// Pulses the node's scale: swells by ScaleBig over ToBigTime and back, then shrinks by ScaleSmall
// over ToSmallTime and back; once, or over and over with "isLoop".
class AnimScale : public BaseAnim {
  public:
    AnimScale() = default;

    // Reads "ScaleBig", "ScaleSmall", "ToBigTime" and "ToSmallTime" as well.
    void Init(std::shared_ptr<engine::ParamMap> Para) override { InitAnimation(Para); }
    void RunAnim(bool restart = true) override { RunAnimation(restart); }
    void UpdateAnim() override;
    void StopAnim() override;

    float Source_Loc_Scale = 0;
    float ScaleBig = 0.05f;
    float ScaleSmall = 0.22f;
    float ToBigTime = 0.2f;
    float ToSmallTime = 0.5f;

  protected:
    void RecordSource() override;
    void ReadKeys(const engine::ParamMap& Para) override;
};

}  // namespace Norvane::Core::Display::Anim
