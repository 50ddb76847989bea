/*
 * Supplies three line-drawing templates that build on one another: the textured line is the base,
 * the segment is given the line's template, and the drawing is given both. Each is a
 * function-local static made on first use, and its links are set when a copy is instantiated.
 */
#include "content/LineTemplates.h"

#include "engine/scene/Node.h"

namespace content {

using Norvane::Core::Display::Graphics;
using Norvane::Core::Display::GraphicsLine;

const engine::Prefab<engine::LineRenderer>& LineTemplates::bitmapLine() {
    static const engine::Prefab<engine::LineRenderer> prefab(
        "LineRenderer", [](engine::Node& root) -> engine::LineRenderer& {
            auto& line = root.AddComponent<engine::LineRenderer>();
            line.setUseWorldSpace(false);
            line.setTexture("glow");
            line.materials().emplace_back("line_glow", "Particles/Additive");
            return line;
        });
    return prefab;
}

const engine::Prefab<GraphicsLine>& LineTemplates::graphicsLine() {
    static const engine::Prefab<GraphicsLine> prefab("GraphicsLine", [](engine::Node& root) -> GraphicsLine& {
        auto& line = root.AddComponent<GraphicsLine>();
        // This links the template itself, so instantiating a segment does not yet create a line
        // renderer.
        line.lineRenderer_link = bitmapLine();
        return line;
    });
    return prefab;
}

const engine::Prefab<Graphics>& LineTemplates::graphics() {
    static const engine::Prefab<Graphics> prefab("Graphics", [](engine::Node& root) -> Graphics& {
        auto& drawing = root.AddComponent<Graphics>();
        // The drawing gets the line template directly as well as through the segment template, and
        // both come from the same shared static.
        drawing.lineRenderer_link = bitmapLine();
        drawing.GraphicsLine_link = graphicsLine();
        return drawing;
    });
    return prefab;
}

}  // namespace content
