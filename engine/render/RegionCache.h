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
struct AtlasRegion;
class PictureStore;
struct RgbaImage;

// The catalog's regions on a backend's atlas textures, found by the names' ids: answers, missing
// regions included, are kept, so later frames look each up without building or comparing a string.
// The pictures of a picture store each get a texture, made again whenever the picture is replaced.
// The backend makes the textures; a missing atlas or region is reported once.
// An atlas the catalog does not name is reported here, so a backend is asked only for the catalog's.
class RegionCache : public TextureLookup {
  public:
    const TextureRegion* Find(InternedName atlas, InternedName region) final;
    const TextureRegion* FindAnywhere(InternedName region) final;
    const TextureRegion* FindPicture(const std::string& name, const PictureStore* store) final;

  protected:
    explicit RegionCache(const AtlasCatalog& catalog) : catalog_(catalog) {}

    // A region of an atlas of the catalog on a texture, loaded on first use and asked once per region;
    // nothing when it cannot be. The region's place on its atlas is `entry`.
    virtual std::optional<TextureRegion> RegionTexture(const std::string& atlas, const std::string& region,
                                                       const AtlasRegion& entry) = 0;
    // A texture holding the whole image; nothing, reported, when the backend refuses it.
    virtual std::optional<TextureRegion> ImageTexture(const RgbaImage& image, const std::string& what) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;
    // Destroys the pictures' textures: for the backend's destructor, while it still can.
    void ForgetPictures();
    // Logs a warning the first time it is given.
    void ReportOnce(const std::string& what);
    // One key for a region of an atlas: the atlas's id in the high half, the region's in the low.
    static std::uint64_t RegionKey(InternedName atlas, InternedName region) {
        return (std::uint64_t{atlas.id()} << 32) | region.id();
    }

  private:
    struct Picture {
        TextureRegion region;
        int version = 0;
    };

    const AtlasCatalog& catalog_;
    // By RegionKey; nothing: the atlas has no such region.
    std::unordered_map<std::uint64_t, std::optional<TextureRegion>> regions_;
    // The atlas holding a region, by the region's id; empty: none.
    std::unordered_map<std::uint32_t, InternedName> anywhere_;
    std::map<std::string, Picture> pictures_;
    std::set<std::string> reported_;
};

}  // namespace engine
