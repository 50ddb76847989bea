#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec3.h"
#include "game/Vec.h"

namespace engine {
class Scene;
}

// A polyline in design units drawn in immediate mode after the camera has drawn the scene: a quad per
// segment (joints not mitred), or hairline segments when lineWidth is 1. Call RenderLines only from
// the post-render hook, where the scene's immediate drawing is open.
class Line {
  public:
    explicit Line(engine::Scene& scene) : scene_(&scene) {}
    virtual ~Line() = default;

    void RenderLines();
    // Point index of pts (which must be within the list) in world units, at depth nearClip.
    engine::Vec3 GetPoint(int index);

    std::vector<Vec> pts;
    float lineWidth = 4;
    engine::Color color = engine::Color::White();
    // Set from the main camera on first use, so that the line lies just beyond the near plane.
    float nearClip = 0;

  protected:
    engine::Scene& scene() const { return *scene_; }
    // The width in pixels of the camera's kept area (the whole screen without a camera): line widths
    // are set against it, so the extra world a wide window shows beside it does not thicken the line.
    float KeptPixelWidth() const;

  private:
    engine::Scene* scene_;
};
