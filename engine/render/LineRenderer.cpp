/*
 * Turns the renderer's points, widths and colours into one LineDraw item on the frame's list,
 * stamped with the layer, sequence and clip from the context. Nothing is cached here, so changed
 * points show the next time Collect runs.
 */
#include "engine/render/LineRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FrameOutput.h"
#include "engine/scene/Node.h"

namespace engine {

void LineRenderer::setPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer::setPosition: index " + std::to_string(index) + " out of range");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::Collect(FrameOutput& frame, const DrawContext& context) const {
    // One point makes no segment, so nothing is added.
    if (positions_.size() < 2) {
        return;
    }
    LineDraw line;
    line.points.reserve(positions_.size());
    for (const Vec3& point : positions_) {
        // Local points go through the node's transform on each call, so the line follows its node;
        // z is dropped either way.
        line.points.push_back(useWorldSpace_ ? point.xy() : node().TransformPoint(point).xy());
    }
    line.startWidth = startWidth_;
    line.endWidth = endWidth_;
    Color tint = Color::White();
    // Only the first material counts. Without one the tint stays white and the line is not
    // additive.
    if (!materials().empty()) {
        tint = materials().front().DrawColor();
        line.additive = materials().front().additive();
    }
    line.startColor = startColor_ * tint;
    line.endColor = endColor_ * tint;
    line.texture = texture_;
    frame.items.push_back(DrawItem{context.layer, sortingOrder(), context.sequence, node().internedName(),
                                   context.ClipOrNone(), std::move(line)});
}

}  // namespace engine
