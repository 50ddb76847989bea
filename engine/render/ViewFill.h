#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class SpriteRenderer;

// Keeps its node's sprite as large as the main camera's view, so that a backdrop reaches the window's
// edges at any window shape. The sprite's region is a picture `artSize` world units large whose centre
// lies at `artCentre` from the node; the node sits where the view's centre lies when the camera is at
// rest, and the sprite samples the part of the picture under the view at the picture's own scale, so a
// pattern in it keeps its pitch and phase. A view reaching past the picture scales the picture up,
// evenly in both directions, just enough to cover it. The sprite reaches `overlap` past the view on
// every side, so that two backdrops side by side overlap rather than meet; `edgeInset` keeps samples
// clear of the padding round the region (both in world units).
class ViewFill final : public Behaviour {
  public:
    ViewFill(Vec2 artSize, Vec2 artCentre, float overlap, float edgeInset)
        : artSize_(artSize), artCentre_(artCentre), overlap_(overlap), edgeInset_(edgeInset) {}

    // Sizes the sprite to the camera's view now; the behaviour does so again every frame.
    void Fit();

  protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

  private:
    Vec2 artSize_;
    Vec2 artCentre_;
    float overlap_;
    float edgeInset_;
};

}  // namespace engine
