#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine {

// A region of a loaded atlas texture, in the texture's pixels.
struct GlRegion {
    unsigned texture = 0;  // the WebGL texture's name
    int x = 0, y = 0, width = 0, height = 0;
    int textureWidth = 1, textureHeight = 1;
};

class AtlasCatalog;
class PictureStore;
struct RgbaImage;

// The baked atlases as WebGL textures, loaded on first use, and the picture store's pictures, made
// again whenever one is replaced. A missing atlas or region is reported once and then drawn as a plain
// coloured quad, so a broken asset never stops the game.
class GlTextures {
  public:
    explicit GlTextures(const AtlasCatalog& catalog) : catalog_(catalog) {}
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // Null when the atlas or region is unknown.
    const GlRegion* Find(const std::string& atlas, const std::string& region);
    // A region of that name in any atlas (lines name their texture by region only).
    const GlRegion* FindAnywhere(const std::string& region);
    // The whole of a picture of the store; null while the store has no picture of that name.
    const GlRegion* FindPicture(const std::string& name, const PictureStore* store);

  private:
    struct Texture {
        unsigned name = 0;
        int width = 0;
        int height = 0;
    };
    struct PictureTexture {
        GlRegion region;
        int version = 0;
    };
    const Texture* Load(const std::string& atlas);
    std::optional<Texture> MakeTexture(const RgbaImage& image, const std::string& what);
    void ReportOnce(const std::string& what);

    const AtlasCatalog& catalog_;
    std::map<std::string, std::optional<Texture>> textures_;  // nothing: tried and failed
    std::map<std::string, GlRegion> regions_;                 // "atlas/region"
    std::map<std::string, PictureTexture> pictures_;
    std::set<std::string> reported_;
};

}  // namespace engine
