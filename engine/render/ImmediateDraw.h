#pragma once

#include <string>
#include <vector>

#include "engine/render/FrameOutput.h"

namespace engine {

// Immediate-mode drawing for OnPostRender: primitives drawn over the frame after the camera has drawn
// it. Vertices are in world units, or across the camera's view from 0 to 1 after LoadOrtho; the matrix
// state is saved and restored with PushMatrix and PopMatrix.
class ImmediateDraw {
  public:
    explicit ImmediateDraw(FrameOutput& frame) : frame_(frame) {}

    void SetMaterial(std::string material) { material_ = std::move(material); }
    void PushMatrix();
    void PopMatrix();
    void LoadOrtho() { space_ = ImmediatePrimitive::Space::Viewport; }
    void LoadWorld() { space_ = ImmediatePrimitive::Space::World; }

    void Begin(ImmediatePrimitive::Mode mode);
    void Color(engine::Color color) { color_ = color; }
    void Vertex(float x, float y, float z = 0);
    void End();

    // Drops anything unbalanced left over from the last frame.
    void BeginFrame();

  private:
    FrameOutput& frame_;
    std::string material_;
    engine::Color color_ = engine::Color::White();
    ImmediatePrimitive::Space space_ = ImmediatePrimitive::Space::World;
    std::vector<ImmediatePrimitive::Space> saved_;
    bool open_ = false;
    ImmediatePrimitive current_;
};

}  // namespace engine
