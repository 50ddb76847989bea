#pragma once

#include <array>

#include "engine/render/FrameOutput.h"
#include "engine/render/TriangleBatcher.h"

namespace engine {

class GlTextures;

// Draws a frame's draw list with WebGL into a canvas of the given pixel size: the camera's view filling
// its viewport and the frame's triangle batches, each batch (triangles that share a texture, a blend
// and a clip) in one draw call under its scissor rectangle.
class GlFrameDrawer {
  public:
    explicit GlFrameDrawer(GlTextures& textures);
    ~GlFrameDrawer();
    GlFrameDrawer(const GlFrameDrawer&) = delete;
    GlFrameDrawer& operator=(const GlFrameDrawer&) = delete;

    // False, with a log line, when WebGL refused the shaders.
    bool ready() const { return program_ != 0; }
    void Draw(const FrameOutput& frame, int width, int height);

  private:
    void SetScissor(const PixelClip& clip);
    void Submit(const TriangleBatch& batch);

    GlTextures& textures_;
    TriangleBatcher batcher_;
    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned white_ = 0;  // a white pixel, the texture of plain colour
    int screenUniform_ = -1;
    int height_ = 0;
    std::array<int, 4> scissor_ = {};  // x, y from the bottom, width, height
    unsigned texture_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
