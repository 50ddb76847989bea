#pragma once

#include "engine/base/DesignSpace.h"
#include "engine/scene/Prefab.h"
#include "game/ComboTip.h"
#include "game/FlyScore_style.h"

namespace content {

// The templates of the score effects: the flying score on the score display's digits, and the combo
// tip, a "COMBO" caption in the second bitmap font beside the count.
class EffectTemplates {
  public:
    // Above the board and its bursts.
    static constexpr const char* kEffectLayer = engine::DesignSpace::kUiLayer;
    static constexpr int kEffectOrder = 5;
    static constexpr const char* kComboCaption = "COMBO";

    static const engine::Prefab<FlyScore_style>& FlyScore_link();
    static const engine::Prefab<ComboTip>& ComboTip_link();
};

}  // namespace content
