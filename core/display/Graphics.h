#pragma once

#include <string>
#include <vector>

#include "core/display/DisplayObjectContainer.h"
#include "core/display/GraphicsLine.h"
#include "engine/base/Color.h"
#include "engine/base/Vec3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace Norvane::Core::Display {

// Line drawing for a sprite: set a line style, add points with lineTo, draw circles as polylines, and
// clear. In the plain mode every point extends one polyline on one line renderer. In group mode every
// lineTo after the first draws a separate two-point segment on a GraphicsLine of its own; clearing
// puts the segments into a pool, and later segments reuse them (with the style they were made with).
class Graphics : public DisplayObjectContainer {
  public:
    Graphics() = default;

    // Editor data: the renderer cloned for the bitmap line type, and the template of group segments.
    engine::Prefab<engine::LineRenderer> lineRenderer_link;
    engine::Prefab<GraphicsLine> GraphicsLine_link;

    bool GroupGraphics() const { return _groupGraphics; }
    void setGroupGraphics(bool value) { _groupGraphics = value; }

    void lineStyle(engine::Color color, GraphicsLineType glineType, float thickness = 0.05f,
                   float alpha = 1.0f, const std::string& sortName = "", int sortId = 0);
    // Stores the sorting of renderers made from now on.
    void LineSort(const std::string& sortName = "", int sortId = 0);
    // Makes the plain-mode renderer if there is none yet, and gives it the current style.
    void CreatRenderer();
    // A point in design units (the design area's frame), or in the drawing's local world units with
    // EngineAxes.
    void lineTo(float PosX, float PosY, bool EngineAxes = false);
    // A circle of 63 points and a closing point, continuing the current line.
    void drawCircle(float x, float y, float radius, bool EngineAxes = false);
    void clear();
    // The most recently pooled segment, taken out of the pool; null when it is empty.
    GraphicsLine* GetGraphicsLineFromPool();
    void AddGraphicsLineToPool(GraphicsLine* line);
    // A new segment in the current style, a child of this drawing; null without a segment template.
    GraphicsLine* DrawGraphicsLine();
    void Dispose() override;

    engine::LineRenderer* renderer() const { return lineRenderer.get(); }
    int lineCountOf() const { return lineCount; }
    const std::vector<engine::Ref<GraphicsLine>>& drawnLines() const { return GroupLineArrs; }
    const std::vector<engine::Ref<GraphicsLine>>& pooledLines() const { return GroupLinePool; }

  private:
    static constexpr const char* kShader = "Mobile/Particles/Additive";

    void AddToDrawn(GraphicsLine* line);

    engine::Ref<engine::LineRenderer> lineRenderer;
    GraphicsLineType lineType = GraphicsLineType::graphicsbitmapLine;
    float linethickness = 0.02f;
    engine::Color linecolor = engine::Color::White();
    std::string linesortinglayername;
    int linesortingorder = 0;
    int lineCount = 0;
    bool _groupGraphics = false;
    std::vector<engine::Ref<GraphicsLine>> GroupLineArrs;
    std::vector<engine::Ref<GraphicsLine>> GroupLinePool;
    engine::Vec3 GroupBeginPostion{0, 0, 0};
    bool GroupBeginIsZero = true;
};

}  // namespace Norvane::Core::Display
