#pragma once

#include <map>
#include <string>

#include "engine/base/RgbaImage.h"

namespace engine {

// The pictures the game makes while it runs (icons read from the download cache), kept by name. A
// sprite of the atlas kAtlas draws the picture its region names; until a picture of that name is put
// here it draws nothing. Putting a picture again replaces it and raises its version, so a backend
// knows to make its texture anew.
class PictureStore {
  public:
    static constexpr const char* kAtlas = "picture";

    struct Picture {
        RgbaImage image;
        int version = 0;
    };

    // An image of no pixels, or of fewer bytes than its size needs, is refused (false).
    bool Put(const std::string& name, RgbaImage image);
    const Picture* Find(const std::string& name) const;

  private:
    std::map<std::string, Picture> pictures_;
    int lastVersion_ = 0;
};

}  // namespace engine
