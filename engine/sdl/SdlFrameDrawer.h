#pragma once

#include <SDL.h>

#include "engine/render/FrameOutput.h"
#include "engine/render/TriangleBatcher.h"

namespace engine {

class AtlasTextures;

// Draws a frame's draw list with SDL_Renderer: the camera's view filling the window and the frame's
// triangle batches as geometry (so rotation and sheet frames come for free; on the software renderer
// upright sprites are copied as rectangles), each under its clip rectangle.
class SdlFrameDrawer {
  public:
    SdlFrameDrawer(SDL_Renderer* renderer, AtlasTextures& textures);

    void Draw(const FrameOutput& frame);

  private:
    void Submit(const TriangleBatch& batch);
    void Copy(const TriangleBatch& batch, const SpriteCopy& copy);

    SDL_Renderer* renderer_;
    AtlasTextures& textures_;
    // SDL's software renderer breaks large textured triangles along their diagonal: there, upright
    // sprites are copied as rectangles instead.
    TriangleBatcher batcher_;
};

}  // namespace engine
