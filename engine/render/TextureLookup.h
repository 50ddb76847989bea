#pragma once

#include <string>

#include "engine/base/InternedName.h"
#include "engine/render/TextureRegion.h"

namespace engine {

class PictureStore;

// The textures a backend has made of the atlases and pictures, as the shared drawing code asks for
// them. Each answer is null when there is nothing to draw from.
class TextureLookup {
  public:
    virtual ~TextureLookup() = default;

    virtual const TextureRegion* Find(InternedName atlas, InternedName region) = 0;
    // A region of that name in any atlas (lines name their texture by region only).
    virtual const TextureRegion* FindAnywhere(InternedName region) = 0;
    // The whole of a picture of the store.
    virtual const TextureRegion* FindPicture(const std::string& name, const PictureStore* store) = 0;

  protected:
    TextureLookup() = default;
    TextureLookup(const TextureLookup&) = default;
    TextureLookup& operator=(const TextureLookup&) = default;
};

}  // namespace engine
