#pragma once

#include <string>

#include "core/display/DisplayObject.h"
#include "engine/base/Color.h"
#include "engine/base/Vec3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace Norvane::Core::Display {

// One two-point line segment of a drawing in group mode, on a line renderer of its own.
class GraphicsLine : public DisplayObject {
  public:
    GraphicsLine() = default;

    // Editor data: the renderer cloned for the bitmap line type.
    engine::Prefab<engine::LineRenderer> lineRenderer_link;

    void lineStyle(engine::Color color, GraphicsLineType glineType, float thickness = 0.02f,
                   const std::string& sortName = "", int sortId = 0);
    // Unstyled segments are drawn white, 0.02 world units thick.
    void DrawLine(engine::Vec3 beginPoint, engine::Vec3 endPoint);
    void clear();
    void Dispose() override;

    engine::LineRenderer* renderer() const { return lineRenderer.get(); }

    // The renderer of a drawing, made on first use and given the style every time: a colour line is a
    // renderer on the drawing's own node with a new additive material of `shader`, a bitmap line a
    // clone of `link` placed as a child node. Either works in its node's local space; the sorting is
    // applied only with a layer name. Null when the renderer cannot be made (logged).
    static engine::LineRenderer* SetUpRenderer(DisplayObject& owner,
                                               engine::Ref<engine::LineRenderer>& renderer,
                                               const engine::Prefab<engine::LineRenderer>& link,
                                               GraphicsLineType type, const char* shader, float thickness,
                                               engine::Color color, const std::string& sortName, int sortId);

  private:
    static constexpr const char* kShader = "Particles/Additive";

    void SetUp();

    engine::Ref<engine::LineRenderer> lineRenderer;
    float linethickness = 0;
    engine::Color linecolor{0, 0, 0, 0};
    std::string linesortinglayername;
    int linesortingorder = 0;
    GraphicsLineType lineType = GraphicsLineType::graphicsbitmapLine;
};

}  // namespace Norvane::Core::Display
