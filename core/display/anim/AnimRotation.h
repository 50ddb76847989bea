#pragma once

#include "core/display/anim/BaseAnim.h"

namespace Norvane::Core::Display::Anim {

// Spins the node by Add_Rotation_z degrees per tick. A full turn that lands exactly on 360 degrees
// starts over with "isLoop" and stops without it; other steps spin on.
class AnimRotation : public BaseAnim {
  public:
    AnimRotation() = default;

    // Reads "Add_Rotation_z" and "ReverseRotation" as well.
    void Init(std::shared_ptr<engine::ParamMap> Para) override { InitAnimation(Para); }
    void RunAnim(bool restart = true) override { RunAnimation(restart); }
    void UpdateAnim() override;
    void StopAnim() override;

    float Source_Rotation_z = 0;
    float Current_Rotation_z = 0;
    float Add_Rotation_z = 1;
    bool ReverseRotation = true;
    int ReverseValue = -1;

  protected:
    void RecordSource() override;
    void ReadKeys(const engine::ParamMap& Para) override;
};

}  // namespace Norvane::Core::Display::Anim
