#pragma once

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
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

// The baked atlases as SDL textures, loaded on first use. A missing atlas or region is reported once
// and then drawn as a plain coloured quad, so a broken asset never stops the game. An atlas's pixels
// are decoded once and freed as soon as its texture holds them.
class AtlasTextures : public RegionCache {
  public:
    // The SDL texture of a region's handle, and the handle of an SDL texture.
    static SDL_Texture* SdlTextureOf(TextureHandle handle) { return reinterpret_cast<SDL_Texture*>(handle); }
    static TextureHandle HandleOf(SDL_Texture* texture) { return reinterpret_cast<TextureHandle>(texture); }

    AtlasTextures(SDL_Renderer* renderer, const AtlasCatalog& catalog);
    ~AtlasTextures() override;
    AtlasTextures(const AtlasTextures&) = delete;
    AtlasTextures& operator=(const AtlasTextures&) = delete;

    // Before a frame is drawn: the atlases it draws from that are not loaded yet are decoded at once,
    // each on a thread of its own, and become textures in the order the frame first names them. A page
    // that opens on several atlases then waits for the largest rather than for each in turn.
    void LoadFor(const FrameOutput& frame);
    // Starts the decoding part of LoadFor alone, which needs no renderer: the first frame's atlases
    // decode while the renderer is being made. LoadFor then finishes them.
    void DecodeAhead(const FrameOutput& frame);
    // The renderer the textures are made for, when it was not ready at construction; before any texture.
    void UseRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // An atlas file as read and decoded on a worker thread, which logs nothing: the decoder's reason
    // for a refusal is kept for the main thread's log.
    struct DecodedFile {
        std::optional<RgbaImage> image;
        std::string refusal;  // empty when the file could not be read at all
    };
    struct PendingDecode {
        std::string atlas;
        std::string path;
        std::future<DecodedFile> file;
    };
    const Texture* Load(const std::string& atlas);
    // The atlas's image file; nothing, reported, for an atlas the catalog does not name.
    std::optional<std::string> PathOf(const std::string& atlas);
    // Reads and decodes an atlas file; logs nothing, so that it may run on any thread.
    static DecodedFile Decode(const std::string& path);
    // Decode on a thread of its own, or on the caller's when no thread can be started.
    static std::future<DecodedFile> DecodeAside(std::string path);
    // The atlas's texture fed row by row as its file is decoded, or the failure reported.
    const Texture* Stream(const std::string& atlas, const std::string& path);
    // The atlas's texture made from its file as decoded, or the failure reported; the pixels are freed
    // once the texture holds them.
    const Texture* Install(const std::string& atlas, const std::string& path, DecodedFile file);
    std::optional<Texture> MakeTexture(const RgbaImage& image, const std::string& what);
    std::optional<TextureRegion> AtlasTexture(const std::string& atlas) override;
    std::optional<TextureRegion> ImageTexture(const RgbaImage& image, const std::string& what) override;
    void DestroyTexture(TextureHandle texture) override;

    SDL_Renderer* renderer_;
    const AtlasCatalog& catalog_;
    std::map<std::string, std::optional<Texture>> textures_;  // nothing: tried and failed
    std::vector<PendingDecode> ahead_;  // decoding, in the order their frame first names them
    std::size_t catalogAtlases_;
    std::size_t atlasesTried_ = 0;  // atlases of the catalog decoded, whether or not that worked
};

}  // namespace engine
