#include "engine/sdl/AtlasTextures.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/FrameOutput.h"
#include "engine/render/PictureStore.h"

namespace engine {

AtlasTextures::AtlasTextures(SDL_Renderer* renderer, const AtlasCatalog& catalog)
    : RegionCache(catalog),
      renderer_(renderer),
      catalog_(catalog),
      catalogAtlases_(catalog.AtlasNames().size()) {}

AtlasTextures::~AtlasTextures() {
    for (auto& [name, texture] : textures_) {
        if (texture) {
            SDL_DestroyTexture(texture->texture);
        }
    }
    ForgetPictures();
}

namespace {

// Larger than any atlas image the decoder accepts could need.
constexpr std::streamoff kMostAtlasFileBytes = std::streamoff{256} << 20;

// Reads the whole file at once into one buffer; nothing when it cannot be read.
std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || size > kMostAtlasFileBytes) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) {
        return std::nullopt;
    }
    return bytes;
}

// glibc keeps freed heap memory for later allocations. An atlas's decoded pixels are large and never
// needed again once uploaded, so their memory goes back to the system at once.
void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

std::future<AtlasTextures::DecodedFile> AtlasTextures::DecodeAside(std::string path) {
    try {
        return std::async(std::launch::async, &AtlasTextures::Decode, path);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, &AtlasTextures::Decode, path);  // no thread to be had
    }
}

std::optional<std::string> AtlasTextures::PathOf(const std::string& atlas) {
    const auto image = catalog_.ImageOf(atlas);
    if (!image) {
        textures_[atlas] = std::nullopt;
        ReportOnce("atlas \"" + atlas + "\" is not among the assets; its pictures are drawn as plain quads");
        return std::nullopt;
    }
    return catalog_.folder() + "/atlases/" + *image;
}

AtlasTextures::DecodedFile AtlasTextures::Decode(const std::string& path) {
    DecodedFile file;
    if (const std::optional<std::string> bytes = ReadWhole(path)) {
        file.image = PngCodec::Decode(*bytes, PngCodec::kMaxAtlasSide, file.refusal);
    }
    return file;
}

const AtlasTextures::Texture* AtlasTextures::Install(const std::string& atlas, const std::string& path,
                                                     DecodedFile file) {
    std::optional<Texture>& slot = textures_[atlas];
    ++atlasesTried_;
    if (!file.image) {
        if (!file.refusal.empty()) {
            Log::Warning("PNG refused: " + file.refusal);
        }
        ReportOnce("atlas image " + path + " cannot be read");
        return nullptr;
    }
    slot = MakeTexture(*file.image, "atlas \"" + atlas + "\"");
    file.image.reset();
    ReturnFreedMemory();
    return slot ? &*slot : nullptr;
}

const AtlasTextures::Texture* AtlasTextures::Load(const std::string& atlas) {
    auto found = textures_.find(atlas);
    if (found != textures_.end()) {
        return found->second ? &*found->second : nullptr;
    }
    const std::optional<std::string> path = PathOf(atlas);
    return path ? Stream(atlas, *path) : nullptr;
}

namespace {

// Uploads each band of rows as it is decoded into a texture made at the image's size, so that no whole
// copy of the pixels is ever held.
class TextureSink final : public PngCodec::RowSink {
  public:
    explicit TextureSink(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureSink() override {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
    }
    TextureSink(const TextureSink&) = delete;
    TextureSink& operator=(const TextureSink&) = delete;

    bool Start(std::uint32_t width, std::uint32_t height) override {
        width_ = static_cast<int>(width);
        height_ = static_cast<int>(height);
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
        return Succeeded(texture_ != nullptr);
    }
    bool Rows(std::uint32_t first, std::uint32_t count, const std::uint8_t* pixels) override {
        const SDL_Rect rows{0, static_cast<int>(first), width_, static_cast<int>(count)};
        return Succeeded(SDL_UpdateTexture(texture_, &rows, pixels, width_ * 4) == 0);
    }

    // The SDL error that stopped the upload; empty while none did.
    const std::string& failure() const { return failure_; }
    // The finished texture, now the caller's.
    SDL_Texture* Release() { return std::exchange(texture_, nullptr); }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    bool Succeeded(bool done) {
        if (!done) {
            failure_ = SDL_GetError();
        }
        return done;
    }

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string failure_;
};

}  // namespace

const AtlasTextures::Texture* AtlasTextures::Stream(const std::string& atlas, const std::string& path) {
    std::optional<Texture>& slot = textures_[atlas];
    ++atlasesTried_;
    const std::optional<std::string> bytes = ReadWhole(path);
    TextureSink sink(renderer_);
    std::string refusal;
    if (!bytes || !PngCodec::Decode(*bytes, PngCodec::kMaxAtlasSide, sink, refusal)) {
        if (!sink.failure().empty()) {
            ReportOnce("atlas \"" + atlas + "\" cannot become a texture: " + sink.failure());
            return nullptr;
        }
        if (!refusal.empty()) {
            Log::Warning("PNG refused: " + refusal);
        }
        ReportOnce("atlas image " + path + " cannot be read");
        return nullptr;
    }
    const int width = sink.width();
    const int height = sink.height();
    SDL_Texture* texture = sink.Release();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    slot = Texture{texture, width, height};
    return &*slot;
}

void AtlasTextures::DecodeAhead(const FrameOutput& frame) {
    if (atlasesTried_ + ahead_.size() >= catalogAtlases_) {
        return;
    }
    std::vector<std::string> missing;
    const auto note = [&](const std::string& atlas) {
        const bool pending = std::any_of(ahead_.begin(), ahead_.end(),
                                         [&](const PendingDecode& decode) { return decode.atlas == atlas; });
        if (!pending && !textures_.contains(atlas) &&
            std::find(missing.begin(), missing.end(), atlas) == missing.end()) {
            missing.push_back(atlas);
        }
    };
    for (const DrawItem& item : frame.items) {
        if (const auto* sprite = std::get_if<SpriteDraw>(&item.shape)) {
            if (sprite->atlas != PictureStore::kAtlas) {
                note(sprite->atlas.str());
            }
        } else if (const auto& texture = std::get<LineDraw>(item.shape).texture; !texture.empty()) {
            if (const auto atlas = catalog_.AtlasHolding(texture.str())) {
                note(*atlas);
            }
        }
    }
    if (missing.size() < 2) {
        return;  // one atlas gains nothing from a thread; it loads where it is first drawn
    }
    for (const std::string& atlas : missing) {
        if (std::optional<std::string> path = PathOf(atlas)) {
            ahead_.push_back({atlas, *path, DecodeAside(*path)});
        }
    }
}

void AtlasTextures::LoadFor(const FrameOutput& frame) {
    DecodeAhead(frame);
    for (PendingDecode& decode : ahead_) {
        Install(decode.atlas, decode.path, decode.file.get());
    }
    ahead_.clear();
}

std::optional<AtlasTextures::Texture> AtlasTextures::MakeTexture(const RgbaImage& image,
                                                                 const std::string& what) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             static_cast<int>(image.width), static_cast<int>(image.height));
    if (texture == nullptr ||
        SDL_UpdateTexture(texture, nullptr, image.pixels.data(), static_cast<int>(image.width) * 4) != 0) {
        ReportOnce(what + " cannot become a texture: " + SDL_GetError());
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture{texture, static_cast<int>(image.width), static_cast<int>(image.height)};
}

std::optional<TextureRegion> AtlasTextures::ImageTexture(const RgbaImage& image, const std::string& what) {
    const std::optional<Texture> made = MakeTexture(image, what);
    if (!made) {
        return std::nullopt;
    }
    return TextureRegion{HandleOf(made->texture), 0, 0, made->width, made->height, made->width, made->height};
}

void AtlasTextures::DestroyTexture(TextureHandle texture) {
    SDL_DestroyTexture(SdlTextureOf(texture));
}

std::optional<TextureRegion> AtlasTextures::AtlasTexture(const std::string& atlas) {
    const Texture* texture = Load(atlas);
    if (texture == nullptr) {
        return std::nullopt;
    }
    return TextureRegion{
        HandleOf(texture->texture), 0, 0, texture->width, texture->height, texture->width, texture->height};
}

}  // namespace engine
