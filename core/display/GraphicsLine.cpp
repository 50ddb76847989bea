/*
 * Makes and styles line renderers, and draws one two-point segment with them. SetUpRenderer is
 * shared: Graphics uses it for its polyline and GraphicsLine for its segment, each passing in its
 * own renderer reference and style. A segment is styled, drawn, cleared and drawn again on the
 * same renderer until Dispose.
 */
#include "core/display/GraphicsLine.h"

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Norvane::Core::Display {

engine::LineRenderer* GraphicsLine::SetUpRenderer(DisplayObject& owner,
                                                  engine::Ref<engine::LineRenderer>& renderer,
                                                  const engine::Prefab<engine::LineRenderer>& link,
                                                  GraphicsLineType type, const char* shader, float thickness,
                                                  engine::Color color, const std::string& sortName,
                                                  int sortId) {
    // Type, template, shader and sorting matter only while the reference is empty. On failure it
    // stays empty, so a later call tries again.
    if (!renderer) {
        engine::LineRenderer* made = nullptr;
        if (type == GraphicsLineType::graphicscolorLine) {
            // The colour type puts the renderer on the owner's own node, and only if no other
            // renderer is there; the bitmap type clones the template under that node.
            if (owner.node().GetComponent<engine::Renderer>() != nullptr) {
                engine::Log::Error("line drawing: node \"" + owner.node().name() +
                                   "\" already has a renderer");
                return nullptr;
            }
            made = &owner.node().AddComponent<engine::LineRenderer>();
            made->materials().emplace_back("line", shader);
        } else {
            if (!link.valid()) {
                engine::Log::Error("line drawing: node \"" + owner.node().name() + "\" has no line template");
                return nullptr;
            }
            made = &link.Instantiate(owner.scene(), &owner.node());
        }
        // Points are read relative to the node, so the line follows when its owner moves.
        made->setUseWorldSpace(false);
        // The sorting order is applied only together with a layer name; with an empty name, sortId
        // has no effect.
        if (!sortName.empty()) {
            made->setSortingLayerName(sortName);
            made->setSortingOrder(sortId);
        }
        renderer = made;
    }
    renderer->setWidth(thickness, thickness);
    renderer->setColors(color, color);
    return renderer.get();
}

void GraphicsLine::SetUp() {
    SetUpRenderer(*this, lineRenderer, lineRenderer_link, lineType, kShader, linethickness, linecolor,
                  linesortinglayername, linesortingorder);
}

void GraphicsLine::lineStyle(engine::Color color, GraphicsLineType glineType, float thickness,
                             const std::string& sortName, int sortId) {
    linecolor = color;
    linesortinglayername = sortName;
    linesortingorder = sortId;
    lineType = glineType;
    linethickness = thickness;
    SetUp();
}

void GraphicsLine::DrawLine(engine::Vec3 beginPoint, engine::Vec3 endPoint) {
    if (!lineRenderer) {
        linecolor = engine::Color::White();
        linethickness = 0.02f;
        linesortinglayername.clear();
        SetUp();
    }
    // Both ends are replaced together, so a reused segment keeps nothing of its former line.
    if (lineRenderer) {
        lineRenderer->setPositions({beginPoint, endPoint});
    }
}

// The renderer and its style stay, which lets a pooled segment be drawn again.
void GraphicsLine::clear() {
    if (lineRenderer) {
        lineRenderer->setPositionCount(0);
    }
}

void GraphicsLine::Dispose() {
    if (lineRenderer) {
        lineRenderer->node().Destroy();
    }
    DisplayObject::Dispose();
}

}  // namespace Norvane::Core::Display
