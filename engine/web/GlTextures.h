#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/render/RegionCache.h"
#include "engine/render/TextureRegion.h"

namespace engine {

class AtlasCatalog;
struct AtlasRegion;
class PictureStore;
struct RgbaImage;

// The baked atlases as WebGL textures, loaded on first use, and the picture store's pictures, made
// again whenever one is replaced. A missing atlas or region is reported once and then drawn as a plain
// coloured quad, so a broken asset never stops the game.
class GlTextures : public RegionCache {
  public:
    // The WebGL texture name of a region's handle, and the handle of a texture name.
    static unsigned GlTextureOf(TextureHandle handle) { return static_cast<unsigned>(handle); }
    static TextureHandle HandleOf(unsigned name) { return TextureHandle{name}; }

    explicit GlTextures(const AtlasCatalog& catalog) : RegionCache(catalog), catalog_(catalog) {}
    ~GlTextures() override;
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

  private:
    struct Texture {
        unsigned name = 0;
        int width = 0;
        int height = 0;
    };
    const Texture* Load(const std::string& atlas);
    std::optional<Texture> MakeTexture(const RgbaImage& image, const std::string& what);
    std::optional<TextureRegion> RegionTexture(const std::string& atlas, const std::string& region,
                                               const AtlasRegion& entry) override;
    std::optional<TextureRegion> ImageTexture(const RgbaImage& image, const std::string& what) override;
    void DestroyTexture(TextureHandle texture) override;

    const AtlasCatalog& catalog_;
    std::map<std::string, std::optional<Texture>> textures_;  // nothing: tried and failed
};

}  // namespace engine
