#pragma once

#include <optional>

#include "engine/base/Color.h"
#include "engine/base/Vec3.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

// An orthographic camera looking down the view axis from its node. Its kept area, 2 × orthographicSize
// world units high and aspect times that wide, is always shown whole and undistorted; the view fills
// the whole screen, so where the screen's shape differs from the aspect the camera shows more world
// beyond the kept area, on both sides of the direction where the screen has room. Without a set
// aspect it takes the screen's, and the view is the kept area. Screen points are in pixels with y
// growing downward from the top-left corner of the window.
class Camera final : public Component {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }
    // The distance in front of the camera where drawing starts; immediate-mode lines sit just beyond it.
    float nearClipPlane() const { return nearClipPlane_; }
    void setNearClipPlane(float distance) { nearClipPlane_ = distance; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color color) { background_ = color; }

    // The part of the screen the view fills, in pixels: the whole screen.
    Rect Viewport() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world rectangle the camera shows: the kept area widened or heightened to the screen's shape.
    Rect WorldView() const;
    // The world rectangle that is always shown, centred in the view.
    Rect KeptView() const;
    // Screen pixels per world unit, the same across and down.
    float PixelsPerWorldUnit() const;

  private:
    void OnAttached() override;

    bool enabled_ = true;
    float orthographicSize_ = 4;
    std::optional<float> aspect_;
    float nearClipPlane_ = 0.3f;
    Color background_{0, 0, 0, 1};
};

}  // namespace engine
