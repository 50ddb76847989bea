#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/InternedName.h"
#include "engine/base/RgbaImage.h"
#include "engine/render/RegionCache.h"
#include "engine/render/TextureRegion.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class AtlasCatalog;
class FrameOutput;
class PictureStore;

// The baked atlases as SDL textures, made on first use. On a renderer that keeps textures in the
// process's memory a whole large atlas costs its every pixel, drawn or not; so a large atlas gives each
// region drawn a texture of its own, holding the region and a border of the atlas's pixels around it
// (what filtering at the region's edge reads, as it would on the whole atlas), and a region never drawn
// costs nothing. A small atlas is one texture, so that its many small regions draw in one batch. An
// atlas's pixels are decoded straight into the pieces wanted, never whole, and freed once uploaded. A
// missing atlas or region is reported once and then drawn as a plain coloured quad, so a broken asset
// never stops the game.
class AtlasTextures : public RegionCache {
  public:
    // Atlases of at most this many pixels stay one texture.
    static constexpr std::uint64_t kMostWholeAtlasPixels = std::uint64_t{1} << 20;
    // Pixels of the atlas kept around a region on its own texture.
    static constexpr int kRegionBorder = 2;

    // The SDL texture of a region's handle, and the handle of an SDL texture.
    static SDL_Texture* SdlTextureOf(TextureHandle handle) { return reinterpret_cast<SDL_Texture*>(handle); }
    static TextureHandle HandleOf(SDL_Texture* texture) { return reinterpret_cast<TextureHandle>(texture); }

    AtlasTextures(SDL_Renderer* renderer, const AtlasCatalog& catalog);
    ~AtlasTextures() override;
    AtlasTextures(const AtlasTextures&) = delete;
    AtlasTextures& operator=(const AtlasTextures&) = delete;

    // Before a frame is drawn: the regions it draws that have no texture yet are decoded at once, the
    // atlases they come from each on a thread of its own where there are several, and become textures.
    // A page that opens on several atlases then waits for the largest rather than for each in turn.
    void LoadFor(const FrameOutput& frame);
    // Starts the decoding part of LoadFor alone, which needs no renderer: the first frame's atlases
    // decode while the renderer is being made. LoadFor then finishes them.
    void DecodeAhead(const FrameOutput& frame);
    // The renderer the textures are made for, when it was not ready at construction; before any texture.
    void UseRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int left = 0;  // the texture's place on its atlas
        int top = 0;
        int width = 0;
        int height = 0;
    };
    // What a frame wants of an atlas: the regions, by name and place, that have no texture yet.
    struct Wanted {
        std::string region;
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Part of an atlas as decoded: the whole image (no region name) or one wanted region and its border.
    struct Piece {
        std::string region;
        int left = 0;
        int top = 0;
        RgbaImage image;
    };
    // Copies, as the rows of an atlas arrive, only the pieces wanted of it.
    class PieceSink;
    // An atlas file as read and decoded on a worker thread, which logs nothing: the decoder's reason
    // for a refusal is kept for the main thread's log.
    struct DecodedFile {
        bool decoded = false;
        bool whole = false;  // one piece, the whole atlas
        std::vector<Piece> pieces;
        std::string refusal;  // empty when the file could not be read at all
    };
    struct PendingDecode {
        std::string atlas;
        std::string path;
        std::future<DecodedFile> file;
    };
    // An atlas's textures: one of the whole atlas, or one per region drawn so far.
    struct LoadedAtlas {
        bool readable = true;
        std::optional<Texture> whole;
        std::map<std::string, Texture> regions;
    };

    // Reads and decodes an atlas file into the pieces wanted; logs nothing, so that it may run on any
    // thread.
    static DecodedFile Decode(const std::string& path, const std::vector<Wanted>& wanted);
    // Decode on a thread of its own, or on the caller's (when it asks for the result) when `aside` is
    // false or no thread can be started.
    static std::future<DecodedFile> DecodeLater(std::string path, std::vector<Wanted> wanted, bool aside);
    // The pieces as textures, or the failure reported; the pixels are freed once uploaded.
    void Install(const std::string& atlas, const std::string& path, DecodedFile file);
    std::optional<Texture> MakeTexture(const RgbaImage& image, const std::string& what);
    // The region of the atlas on a texture made already; nothing when there is none yet.
    std::optional<TextureRegion> Made(const std::string& atlas, const std::string& region,
                                      const AtlasRegion& entry) const;
    // Notes a region a frame draws that still needs decoding, once.
    void Want(InternedName atlas, InternedName region, std::map<std::string, std::vector<Wanted>>& wanted);
    std::optional<TextureRegion> RegionTexture(const std::string& atlas, const std::string& region,
                                               const AtlasRegion& entry) override;
    std::optional<TextureRegion> ImageTexture(const RgbaImage& image, const std::string& what) override;
    void DestroyTexture(TextureHandle texture) override;

    SDL_Renderer* renderer_;
    const AtlasCatalog& catalog_;
    std::map<std::string, LoadedAtlas> atlases_;  // each atlas once it was first decoded
    std::vector<PendingDecode> ahead_;            // decoding
    // Regions (by RegionKey) already decoded or being decoded, and line textures by region id already
    // looked at.
    std::unordered_set<std::uint64_t> asked_;
    std::unordered_set<std::uint32_t> linesAsked_;
};

}  // namespace engine
