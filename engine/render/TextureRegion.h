#pragma once

#include <cstdint>

namespace engine {

// A backend's texture, opaque to the shared drawing code: a pointer or a name the backend converts
// back. 0 is no texture (plain colour).
using TextureHandle = std::uintptr_t;

// A region of a loaded texture, in the texture's pixels.
struct TextureRegion {
    TextureHandle texture = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int textureWidth = 1, textureHeight = 1;
};

}  // namespace engine
