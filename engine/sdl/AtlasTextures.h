#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/InternedName.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A region of a loaded atlas texture, in the texture's pixels.
struct TextureRegion {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int textureWidth = 1, textureHeight = 1;
};

class AtlasCatalog;
class PictureStore;
struct RgbaImage;

// The baked atlases as SDL textures, loaded on first use. A missing atlas or region is reported once
// and then drawn as a plain coloured quad, so a broken asset never stops the game.
class AtlasTextures {
  public:
    AtlasTextures(SDL_Renderer* renderer, const AtlasCatalog& catalog);
    ~AtlasTextures();
    AtlasTextures(const AtlasTextures&) = delete;
    AtlasTextures& operator=(const AtlasTextures&) = delete;

    // Null when the atlas or region is unknown. Answers, missing regions included, are kept by the
    // names' ids, so later frames look each up without building or comparing a string.
    const TextureRegion* Find(InternedName atlas, InternedName region);
    // A region of that name in any loaded atlas (lines name their texture by region only).
    const TextureRegion* FindAnywhere(InternedName region);
    // The whole of a picture of the store, as a texture made again whenever the picture is replaced;
    // null while the store has no picture of that name.
    const TextureRegion* FindPicture(const std::string& name, const PictureStore* store);

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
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

    SDL_Renderer* renderer_;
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
