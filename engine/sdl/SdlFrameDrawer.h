#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/FrameOutput.h"

namespace engine {

class AtlasTextures;
struct TextureRegion;
class PictureStore;

// Draws a frame's draw list with SDL_Renderer: the camera's view filling the window, sprites
// as textured quads (geometry, so rotation and sheet frames come for free; on the software renderer
// upright sprites are copied as rectangles), lines as strips of quads, masks as clip rectangles, and
// the immediate-mode primitives on top.
class SdlFrameDrawer {
  public:
    SdlFrameDrawer(SDL_Renderer* renderer, AtlasTextures& textures);

    void Draw(const FrameOutput& frame);

  private:
    struct Mapping;
    void DrawSprite(const SpriteDraw& sprite, const Mapping& map);
    void DrawLine(const LineDraw& line, const Mapping& map);
    void DrawImmediate(const ImmediatePrimitive& primitive, const Mapping& map);
    void Submit(SDL_Texture* texture, bool additive);
    void AddQuad(const Vec2 (&corners)[4], const Color (&colors)[4], const Vec2 (&uv)[4]);
    void SetClip(const std::optional<Rect>& clip, const Mapping& map);
    // Copies a sprite that stands upright on the screen as one rectangle; false for any other.
    bool CopyUpright(const SpriteDraw& sprite, const TextureRegion& region, const Vec2 (&corners)[4],
                     Color color);

    SDL_Renderer* renderer_;
    AtlasTextures& textures_;
    // SDL's software renderer breaks large textured triangles along their diagonal: there, upright
    // sprites are copied as rectangles instead.
    bool copyUpright_ = false;
    // The pictures of the frame being drawn.
    const PictureStore* pictures_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
