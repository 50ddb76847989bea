#pragma once

#include <optional>

#include "core/display/AdapteInterface.h"
#include "engine/base/DesignSpace.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"

namespace Norvane::Core::Display {

class IPage;

// The behaviour on the camera's node that fits the design area to the screen once at start: on a
// screen wider than the design it keeps the full design width, cuts rows off the bottom (portrait)
// and records how much was cut. After the camera has drawn it lets the current page draw lines.
class ScreenAdaptation : public AdapteInterface {
  public:
    // The design size being fitted, set for the screen mode at start.
    static inline float width = engine::DesignSpace::kWidth;
    static inline float height = engine::DesignSpace::kHeight;
    static inline float clip_engine_height = 0;
    static inline float clip_flash_height = 0;
    static inline float clip_engine_width = 0;
    static inline float clip_flash_width = 0;
    static inline float maxRatio = 0.75f;
    static inline float MainAdShowRatio = 0.65f;
    static inline float AdaptionMainRatio = 0.72f;
    static inline engine::Ref<IPage> curPage;
    static inline bool canDraw = false;

    ScreenAdaptation() = default;

    void init() { Adaptation(); }
    void Adaptation() override;
    // The material of the immediate-mode lines, made on first use.
    const engine::Material& lineMaterial();

  protected:
    void OnPostRender() override;

  private:
    std::optional<engine::Material> _lineMaterial;
};

}  // namespace Norvane::Core::Display
