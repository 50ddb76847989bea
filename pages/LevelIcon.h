#pragma once

#include "core/display/DisplayObjectContainer.h"
#include "core/display/anim/AnimRotation.h"
#include "engine/scene/Ref.h"

// A rotating glow that marks a level on the map; it starts turning when it starts.
class LevelIcon : public Norvane::Core::Display::DisplayObjectContainer {
  public:
    // How long the glow takes to grow back in when it is shown again.
    static constexpr float kGrowSeconds = 0.4f;

    // Editor data: the glow, which turns on its own node.
    engine::Ref<Norvane::Core::Display::Anim::AnimRotation> light;

    LevelIcon() = default;

    // A design x kept for the icon's holder; the icon does not read it.
    float beforeX() const { return _before_x; }
    void setBeforeX(float value) { _before_x = value; }

    // Adds the glow and starts it turning, for good.
    void Init();
    // True hides the glow; false shows it and grows it from nothing.
    void SetLightGone(bool BOOL);
    // Stops the glow, then disposes the icon with everything on it.
    void Dispose() override;

  protected:
    void Start() override;

  private:
    float _before_x = 0;
};
