#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/render/FrameOutput.h"
#include "engine/render/Rect.h"

namespace engine {

class GlTextures;
struct GlRegion;
class PictureStore;

// Draws a frame's draw list with WebGL into a canvas of the given pixel size: the camera's view filling
// its viewport, sprites as textured quads, lines as strips of quads, masks as scissor rectangles and
// the immediate-mode primitives on top. Quads that share a texture, a blend and a clip go to WebGL
// in one draw call.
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
    struct Mapping;
    struct Vertex {
        float x, y, u, v;
        std::uint8_t rgba[4];
    };
    void DrawSprite(const SpriteDraw& sprite, const Mapping& map);
    void DrawLine(const LineDraw& line, const Mapping& map);
    void DrawImmediate(const ImmediatePrimitive& primitive, const Mapping& map);
    // Makes the next quads use this texture (0: plain colour) and blend, sending what was gathered
    // under the previous ones first.
    void Use(unsigned texture, bool additive);
    void AddQuad(const Vec2 (&corners)[4], const Color (&colors)[4], const Vec2 (&uv)[4]);
    void AddVertex(Vec2 position, Color color, Vec2 uv);
    void SetClip(const std::optional<Rect>& clip, const Mapping& map);
    void Send();

    GlTextures& textures_;
    const PictureStore* pictures_ = nullptr;
    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned white_ = 0;  // a white pixel, the texture of plain colour
    int screenUniform_ = -1;
    int height_ = 0;
    std::array<int, 4> scissor_ = {};  // x, y from the bottom, width, height
    unsigned texture_ = 0;
    bool additive_ = false;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
};

}  // namespace engine
