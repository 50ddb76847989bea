/*
 * Turns points into lines in one of two modes. Plain mode grows a single polyline on one renderer;
 * group mode remembers the last point and draws each further one as a segment taken from the pool
 * or, failing that, cloned from the template. clear empties the polyline or moves the drawn
 * segments to the pool, depending on the mode set at that moment. Circles go through lineTo, so
 * they work in both modes.
 */
#include "core/display/Graphics.h"

#include <algorithm>
#include <cmath>

#include "core/display/CoordinateSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Norvane::Core::Display {
namespace {

// Lines are drawn just in front of the drawing's plane.
constexpr float kLineZ = -1;

bool Holds(const std::vector<engine::Ref<GraphicsLine>>& list, const GraphicsLine* line) {
    return std::any_of(list.begin(), list.end(),
                       [line](const engine::Ref<GraphicsLine>& held) { return held.get() == line; });
}

}  // namespace

// The alpha argument replaces the colour's own alpha. In plain mode width and colour change at
// once for the whole polyline, while type and sorting count only when the renderer is made. In
// group mode the style is just stored for new segments.
void Graphics::lineStyle(engine::Color color, GraphicsLineType glineType, float thickness, float alpha,
                         const std::string& sortName, int sortId) {
    lineType = glineType;
    linecolor = engine::Color{color.r, color.g, color.b, alpha};
    linethickness = thickness;
    LineSort(sortName, sortId);
    if (!_groupGraphics) {
        CreatRenderer();
    }
}

void Graphics::LineSort(const std::string& sortName, int sortId) {
    linesortinglayername = sortName;
    linesortingorder = sortId;
}

void Graphics::CreatRenderer() {
    GraphicsLine::SetUpRenderer(*this, lineRenderer, lineRenderer_link, lineType, kShader, linethickness,
                                linecolor, linesortinglayername, linesortingorder);
}

void Graphics::lineTo(float PosX, float PosY, bool EngineAxes) {
    const float x = EngineAxes ? PosX : CoordinateSystem::getRealPos(CoordinateSystem::FlashXToEngineX(PosX));
    const float y = EngineAxes ? PosY : CoordinateSystem::getRealPos(CoordinateSystem::FlashYToEngineY(PosY));
    const engine::Vec3 point{x, y, kLineZ};
    if (!_groupGraphics) {
        if (!lineRenderer) {
            CreatRenderer();
        }
        if (!lineRenderer) {
            return;
        }
        // The count is raised first so that the index lineCount - 1 exists when the point is
        // written.
        ++lineCount;
        lineRenderer->setPositionCount(lineCount);
        lineRenderer->setPosition(lineCount - 1, point);
        return;
    }
    // The first point after a clear only marks the start. Points A, B, C therefore give two
    // segments, A-B and B-C.
    if (GroupBeginIsZero) {
        GroupBeginIsZero = false;
        GroupBeginPostion = point;
        return;
    }
    GraphicsLine* line = GetGraphicsLineFromPool();
    if (line == nullptr) {
        line = DrawGraphicsLine();
    }
    if (line == nullptr) {
        return;
    }
    line->DrawLine(GroupBeginPostion, point);
    AddToDrawn(line);
    GroupBeginPostion = point;
}

void Graphics::drawCircle(float x, float y, float radius, bool EngineAxes) {
    constexpr float kFullTurn = 6.2831855f;
    // The conversion happens once here, and lineTo then gets EngineAxes = true so that it does not
    // convert again. The radius is a length, so it skips the axis conversion.
    if (!EngineAxes) {
        x = CoordinateSystem::getRealPos(CoordinateSystem::FlashXToEngineX(x));
        y = CoordinateSystem::getRealPos(CoordinateSystem::FlashYToEngineY(y));
        radius = CoordinateSystem::getRealPos(radius);
    }
    // Steps of 0.1 run from 0 to 6.2, since 6.3 exceeds the full turn. The closing point repeats
    // angle 0; in group mode, right after a clear, this makes 63 segments.
    for (float a = 0; a < kFullTurn; a += 0.1f) {
        lineTo(x + radius * std::cos(a), y + radius * std::sin(a), true);
    }
    lineTo(x + radius, y, true);
}

void Graphics::clear() {
    if (!_groupGraphics) {
        lineCount = 0;
        if (lineRenderer) {
            lineRenderer->setPositionCount(0);
        }
        return;
    }
    GroupBeginIsZero = true;
    GroupBeginPostion = {0, 0, 0};
    // The list is moved out first, so the loop does not depend on the member while segments are
    // cleared and pooled.
    const auto drawn = std::move(GroupLineArrs);
    GroupLineArrs.clear();
    for (const engine::Ref<GraphicsLine>& line : drawn) {
        if (line) {
            line->clear();
            AddGraphicsLineToPool(line.get());
        }
    }
}

GraphicsLine* Graphics::GetGraphicsLineFromPool() {
    // Segments destroyed with their nodes meanwhile are dropped on the way.
    while (!GroupLinePool.empty()) {
        const engine::Ref<GraphicsLine> last = GroupLinePool.back();
        GroupLinePool.pop_back();
        if (last && !last->deleted()) {
            return last.get();
        }
    }
    return nullptr;
}

// A segment pooled twice would be handed out twice, and the second use would overwrite the first
// line.
void Graphics::AddGraphicsLineToPool(GraphicsLine* line) {
    if (line != nullptr && !Holds(GroupLinePool, line)) {
        GroupLinePool.emplace_back(line);
    }
}

void Graphics::AddToDrawn(GraphicsLine* line) {
    if (!Holds(GroupLineArrs, line)) {
        GroupLineArrs.emplace_back(line);
    }
}

GraphicsLine* Graphics::DrawGraphicsLine() {
    if (!GraphicsLine_link.valid()) {
        engine::Log::Error("line drawing: node \"" + node().name() + "\" has no segment template");
        return nullptr;
    }
    GraphicsLine& line = GraphicsLine_link.Instantiate(scene());
    addChild(&line, true);
    line.lineStyle(linecolor, lineType, linethickness, linesortinglayername, linesortingorder);
    return &line;
}

// Segments are disposed here directly so that GraphicsLine::Dispose runs and destroys the
// renderer's node; the container's own disposal goes through DisposeAsFramework, which bypasses
// that override.
void Graphics::Dispose() {
    if (deleted()) {
        return;
    }
    const auto drawn = std::move(GroupLineArrs);
    const auto pooled = std::move(GroupLinePool);
    GroupLineArrs.clear();
    GroupLinePool.clear();
    for (const auto* list : {&drawn, &pooled}) {
        for (const engine::Ref<GraphicsLine>& line : *list) {
            if (line) {
                line->Dispose();
            }
        }
    }
    DisplayObjectContainer::Dispose();
}

}  // namespace Norvane::Core::Display
