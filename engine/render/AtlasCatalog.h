#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One named picture of an atlas image, in the image's pixels from its top-left corner. A strip holds
// columns × rows frames of equal size, left to right then top to bottom.
struct AtlasRegion {
    int x = 0, y = 0, width = 0, height = 0;
    int columns = 1, rows = 1;
};

// One glyph of a bitmap font: its region and advance width in design units.
struct FontGlyph {
    std::string region;
    float advance = 0;
};

struct BitmapFontInfo {
    std::string atlas;
    int lineHeight = 0;
    std::map<std::string, FontGlyph> glyphs;  // keyed by the character (one UTF-8 character)
};

// The baked assets' metadata: the manifest, every atlas's regions and every font's glyphs. Files come
// from the assets folder, which is the game's own data, but are still read defensively: a malformed
// file is reported in one log line and left out, never a crash.
class AtlasCatalog {
  public:
    // Reads the manifest of `assetsFolder` and all it names; false (and an empty catalog) when the
    // manifest itself cannot be read.
    bool Load(const std::string& assetsFolder);

    const std::string& folder() const { return folder_; }
    int pixelsPerUnit() const { return pixelsPerUnit_; }
    std::vector<std::string> AtlasNames() const;
    // The file name of an atlas's image, relative to assets/atlases/.
    std::optional<std::string> ImageOf(const std::string& atlas) const;
    // The path of an atlas's image file; the atlases folder itself for an atlas the catalog does not name.
    std::string ImagePathOf(const std::string& atlas) const;
    const AtlasRegion* Find(const std::string& atlas, const std::string& region) const;
    // The atlas that holds a region of this name, if any.
    std::optional<std::string> AtlasHolding(const std::string& region) const;
    const BitmapFontInfo* Font(const std::string& name) const;
    // A sound's file, relative to the assets folder, by clip name; the music too.
    std::optional<std::string> SoundFile(const std::string& clip) const;
    // The clip name of a numbered sound effect.
    std::optional<std::string> SoundName(int id) const;
    float SoundLength(const std::string& clip) const;

  private:
    struct Atlas {
        std::string image;
        std::map<std::string, AtlasRegion> regions;
    };
    bool LoadAtlas(const std::string& name);
    bool LoadFont(const std::string& name);

    std::string folder_;
    int pixelsPerUnit_ = 100;
    std::map<std::string, Atlas> atlases_;
    std::map<std::string, BitmapFontInfo> fonts_;
    struct Sound {
        std::string file;
        float length = 0;
    };
    std::map<std::string, Sound> sounds_;
    std::map<int, std::string> soundIds_;
};

}  // namespace engine
