#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/FrameOutput.h"

namespace engine {

class AtlasTextures;

// Draws a frame's draw list with SDL_Renderer: the camera's view filling the window, sprites
// as textured quads (geometry, so rotation and sheet frames come for free), lines as strips of quads,
// masks as clip rectangles, and the immediate-mode primitives on top.
class SdlFrameDrawer {
  public:
    SdlFrameDrawer(SDL_Renderer* renderer, AtlasTextures& textures)
        : renderer_(renderer), textures_(textures) {}

    void Draw(const FrameOutput& frame);

  private:
    struct Mapping;
    void DrawSprite(const SpriteDraw& sprite, const Mapping& map);
    void DrawLine(const LineDraw& line, const Mapping& map);
    void DrawImmediate(const ImmediatePrimitive& primitive, const Mapping& map);
    void Submit(SDL_Texture* texture, bool additive);
    void AddQuad(const Vec2 (&corners)[4], const Color (&colors)[4], const Vec2 (&uv)[4]);
    void SetClip(const std::optional<Rect>& clip, const Mapping& map);

    SDL_Renderer* renderer_;
    AtlasTextures& textures_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
