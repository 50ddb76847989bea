#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/InternedName.h"
#include "engine/render/TextureLookup.h"
#include "engine/render/TextureRegion.h"

namespace engine {

class AtlasCatalog;
class PictureStore;
struct RgbaImage;

// The baked atlases as WebGL textures, loaded on first use, and the picture store's pictures, made
// again whenever one is replaced. A missing atlas or region is reported once and then drawn as a plain
// coloured quad, so a broken asset never stops the game.
class GlTextures : public TextureLookup {
  public:
    // The WebGL texture name of a region's handle, and the handle of a texture name.
    static unsigned GlTextureOf(TextureHandle handle) { return static_cast<unsigned>(handle); }
    static TextureHandle HandleOf(unsigned name) { return TextureHandle{name}; }

    explicit GlTextures(const AtlasCatalog& catalog) : catalog_(catalog) {}
    ~GlTextures() override;
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // Null when the atlas or region is unknown. Answers, missing regions included, are kept by the
    // names' ids, so later frames look each up without building or comparing a string.
    const TextureRegion* Find(InternedName atlas, InternedName region) override;
    // A region of that name in any atlas (lines name their texture by region only).
    const TextureRegion* FindAnywhere(InternedName region) override;
    // The whole of a picture of the store; null while the store has no picture of that name.
    const TextureRegion* FindPicture(const std::string& name, const PictureStore* store) override;

  private:
    struct Texture {
        unsigned name = 0;
        int width = 0;
        int height = 0;
    };
    struct PictureTexture {
        TextureRegion region;
        int version = 0;
    };
    const Texture* Load(const std::string& atlas);
    std::optional<Texture> MakeTexture(const RgbaImage& image, const std::string& what);
    void ReportOnce(const std::string& what);

    const AtlasCatalog& catalog_;
    std::map<std::string, std::optional<Texture>> textures_;  // nothing: tried and failed
    // By atlas id (high half) and region id (low half); nothing: the atlas has no such region.
    std::unordered_map<std::uint64_t, std::optional<TextureRegion>> regions_;
    // The atlas holding a region, by the region's id; empty: none.
    std::unordered_map<std::uint32_t, InternedName> anywhere_;
    std::map<std::string, PictureTexture> pictures_;
    std::set<std::string> reported_;
};

}  // namespace engine
