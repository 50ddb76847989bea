#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/InternedName.h"
#include "engine/base/Vec3.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a polyline through its positions, in world space or in the node's own space, with widths and
// colours running from the first point to the last. A texture (an atlas region name) is stretched
// along the line when set.
class LineRenderer final : public Renderer {
  public:
    const std::vector<Vec3>& positions() const { return positions_; }
    void setPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Resizing keeps the first points and adds points at the origin.
    void setPositionCount(int count) { positions_.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }
    void setPosition(int index, Vec3 position);

    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool world) { useWorldSpace_ = world; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void setColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    const std::string& texture() const { return texture_.str(); }
    void setTexture(std::string_view texture) { texture_ = InternedName(texture); }

    void Collect(FrameOutput& frame, const DrawContext& context) const override;

  private:
    std::vector<Vec3> positions_;
    bool useWorldSpace_ = true;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    InternedName texture_;
};

}  // namespace engine
