/*
 * Gathers vertices between Begin and End into one open primitive, which End moves to the frame's
 * immediate list. Space and material are taken at Begin but the colour at each Vertex, so a colour
 * change works inside a primitive while LoadOrtho or SetMaterial waits for the next.
 */
#include "engine/render/ImmediateDraw.h"

#include "engine/base/Log.h"

namespace engine {

void ImmediateDraw::PushMatrix() {
    saved_.push_back(space_);
}

void ImmediateDraw::PopMatrix() {
    if (saved_.empty()) {
        Log::Warning("ImmediateDraw::PopMatrix without PushMatrix");
        return;
    }
    space_ = saved_.back();
    saved_.pop_back();
}

void ImmediateDraw::Begin(ImmediatePrimitive::Mode mode) {
    if (open_) {
        Log::Warning("ImmediateDraw::Begin inside Begin; the open primitive is ended first");
        End();
    }
    open_ = true;
    current_ = ImmediatePrimitive{mode, space_, material_, frame_.TakeVertexStorage()};
}

void ImmediateDraw::Vertex(float x, float y, float z) {
    if (!open_) {
        Log::Warning("ImmediateDraw::Vertex outside Begin and End");
        return;
    }
    current_.vertices.push_back({{x, y, z}, color_});
}

void ImmediateDraw::End() {
    if (!open_) {
        return;
    }
    open_ = false;
    if (!current_.vertices.empty()) {
        frame_.immediate.push_back(std::move(current_));
    }
    // A moved-from primitive has no dependable contents, so it is set back to defaults.
    current_ = ImmediatePrimitive{};
}

// The material is not reset, so the last one set carries over.
void ImmediateDraw::BeginFrame() {
    open_ = false;
    saved_.clear();
    space_ = ImmediatePrimitive::Space::World;
    color_ = engine::Color::White();
    current_ = ImmediatePrimitive{};
}

}  // namespace engine
