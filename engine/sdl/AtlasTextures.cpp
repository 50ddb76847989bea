/*
 * Turns the atlas regions a frame draws into SDL textures and answers lookups of them. LoadFor
 * gathers the regions not yet asked for, has each atlas file decoded into pieces through a future,
 * then uploads the pieces on the calling thread; RegionTexture later finds them through Made, or
 * decodes a region on the spot. The decoding step touches no member, so it can run on other
 * threads, while atlases_, asked_ and ahead_ belong to the calling thread. A renderer must be set
 * before the first upload.
 */
#include "engine/sdl/AtlasTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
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

// The catalog is kept by reference and must outlive this object.
AtlasTextures::AtlasTextures(SDL_Renderer* renderer, const AtlasCatalog& catalog)
    : RegionCache(catalog), renderer_(renderer), catalog_(catalog) {}

AtlasTextures::~AtlasTextures() {
    for (auto& [name, atlas] : atlases_) {
        if (atlas.whole) {
            SDL_DestroyTexture(atlas.whole->texture);
        }
        for (auto& [region, texture] : atlas.regions) {
            SDL_DestroyTexture(texture.texture);
        }
    }
    // Called here because a virtual call made from the base destructor would no longer reach this
    // class's DestroyTexture.
    ForgetPictures();
}

namespace {

// Larger than any atlas image the decoder accepts could need.
constexpr std::streamoff kMostAtlasFileBytes = std::streamoff{256} << 20;

// Reads the whole file at once into one buffer; nothing when it cannot be read.
std::optional<std::string> ReadWhole(const std::string& path) {
    // Opened at its end, so that tellg gives the size before anything is read; a failed open
    // becomes -1 and is refused below.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || size > kMostAtlasFileBytes) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    // A file that yields fewer bytes than its size gives nothing, rather than a buffer with zeros
    // at its end.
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

// Copies, as the rows of an atlas arrive, only the pieces wanted of it: the whole image where it is
// small, else each wanted region with its border, clipped to the image.
class AtlasTextures::PieceSink final : public PngCodec::RowSink {
  public:
    PieceSink(const std::vector<Wanted>& wanted, std::uint64_t mostWholePixels, int border)
        : wanted_(wanted), mostWholePixels_(mostWholePixels), border_(border) {}

    bool Start(std::uint32_t width, std::uint32_t height) override {
        width_ = static_cast<int>(width);
        // Multiplied in 64 bits, so the product of two large sides cannot wrap. An image of 1024 x
        // 1024 is exactly at the limit and stays whole; 1025 x 1024 is cut into pieces.
        whole_ = std::uint64_t{width} * height <= mostWholePixels_;
        if (whole_) {
            Add({}, 0, 0, width_, static_cast<int>(height));
            return true;
        }
        for (const Wanted& region : wanted_) {
            // With a border of 2, a 32 x 16 region at (100, 50) becomes columns 98 to 133 and rows
            // 48 to 67, a piece of 36 x 20. At the image's edge the border is cut off: a region at
            // x 0 starts at 0, not -2.
            const int left = std::max(0, region.x - border_);
            const int top = std::max(0, region.y - border_);
            const int right = std::min(width_, region.x + region.width + border_);
            const int bottom = std::min(static_cast<int>(height), region.y + region.height + border_);
            // A region lying wholly outside the image gets no piece, so no image of zero or
            // negative size is made.
            if (right > left && bottom > top) {
                Add(region.region, left, top, right - left, bottom - top);
                // The lowest edge of all pieces decides when Complete lets the decoder stop. With
                // no piece it stays 0 and Complete holds from the start.
                lastRow_ = std::max(lastRow_, bottom);
            }
        }
        return true;
    }

    // Takes a band of full image rows and copies into each piece the rows they share. For a band
    // of rows 64 to 95 and a piece at top 60 with height 20, rows 64 to 79 are copied: band row 0
    // goes to piece row 4. A piece outside the band has an empty range and is skipped.
    bool Rows(std::uint32_t first, std::uint32_t count, const std::uint8_t* pixels) override {
        const int begin = static_cast<int>(first);
        const int end = begin + static_cast<int>(count);
        rowsSeen_ = end;
        for (Piece& piece : pieces_) {
            const int pieceWidth = static_cast<int>(piece.image.width);
            const int from = std::max(begin, piece.top);
            const int to = std::min(end, piece.top + static_cast<int>(piece.image.height));
            for (int row = from; row < to; ++row) {
                // The source offset counts from the band's first row and steps by the image's
                // width; the target counts from the piece's top and steps by the piece's own
                // width. Both are in bytes, four to a pixel.
                const std::size_t source = (static_cast<std::size_t>(row - begin) * width_ + piece.left) * 4;
                const std::size_t target = static_cast<std::size_t>(row - piece.top) * pieceWidth * 4;
                std::memcpy(piece.image.pixels.data() + target, pixels + source,
                            static_cast<std::size_t>(pieceWidth) * 4);
            }
        }
        return true;
    }

    // Pieces of a large atlas are complete at the last row of the lowest; the rows below are not
    // decoded.
    bool Complete() const noexcept override { return !whole_ && rowsSeen_ >= lastRow_; }

    bool whole() const { return whole_; }
    // Moves the pieces out, so it is to be called once, after decoding.
    std::vector<Piece> Take() { return std::move(pieces_); }

  private:
    void Add(std::string region, int left, int top, int width, int height) {
        RgbaImage image{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), {}};
        // Sized in full before any row arrives, since Rows copies into it without growing it.
        image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        pieces_.push_back({std::move(region), left, top, std::move(image)});
    }

    // Refers to the caller's list, which must outlive the sink.
    const std::vector<Wanted>& wanted_;
    std::uint64_t mostWholePixels_;
    int border_;
    int width_ = 0;
    bool whole_ = false;
    int lastRow_ = 0;   // below the lowest piece
    int rowsSeen_ = 0;  // below the last row taken
    std::vector<Piece> pieces_;
};

AtlasTextures::DecodedFile AtlasTextures::Decode(const std::string& path, const std::vector<Wanted>& wanted) {
    DecodedFile file;
    // When the file cannot be read, the result keeps its defaults: decoded false and refusal
    // empty, which Install reports without a decoder's reason.
    if (const std::optional<std::string> bytes = ReadWhole(path)) {
        PieceSink sink(wanted, kMostWholeAtlasPixels, kRegionBorder);
        file.decoded = PngCodec::Decode(*bytes, PngCodec::kMaxAtlasSide, sink, file.refusal);
        file.whole = sink.whole();
        file.pieces = sink.Take();
    }
    return file;
}

std::future<AtlasTextures::DecodedFile> AtlasTextures::DecodeLater(std::string path,
                                                                   std::vector<Wanted> wanted, bool aside) {
    if (aside) {
        try {
            // Path and list are copied rather than moved, because the deferred call below still
            // needs them if starting the thread throws.
            return std::async(std::launch::async, &AtlasTextures::Decode, path, wanted);
        } catch (const std::system_error&) {
            // no thread to be had: decoded on the caller's
        }
    }
    return std::async(std::launch::deferred, &AtlasTextures::Decode, std::move(path), std::move(wanted));
}

void AtlasTextures::Install(const std::string& atlas, const std::string& path, DecodedFile file) {
    // Creates the entry even when decoding failed, so that Want and RegionTexture find it marked
    // unreadable and do not try the file again.
    LoadedAtlas& loaded = atlases_[atlas];
    if (!file.decoded) {
        loaded.readable = false;
        if (!file.refusal.empty()) {
            Log::Warning("PNG refused: " + file.refusal);
        }
        ReportOnce("atlas image " + path + " cannot be read");
        return;
    }
    for (Piece& piece : file.pieces) {
        std::optional<Texture> texture = MakeTexture(piece.image, "atlas \"" + atlas + "\"");
        // Frees each piece's pixels as soon as they are uploaded, so memory falls piece by piece
        // instead of at the end.
        piece.image = {};
        if (!texture) {
            continue;
        }
        // MakeTexture knows nothing of the atlas, so the piece's place is filled in here; Made
        // subtracts it to find the region on the texture.
        texture->left = piece.left;
        texture->top = piece.top;
        if (file.whole) {
            loaded.whole = texture;
        } else {
            loaded.regions.emplace(piece.region, *texture);
        }
    }
    // The pieces must be gone before the trim, which can only hand back memory already freed.
    file.pieces.clear();
    ReturnFreedMemory();
}

void AtlasTextures::Want(InternedName atlas, InternedName region,
                         std::map<std::string, std::vector<Wanted>>& wanted) {
    // The key is entered before any other check, so a region passes this point once, whatever
    // comes of it.
    if (!asked_.insert(RegionKey(atlas, region)).second) {
        return;
    }
    const auto loaded = atlases_.find(atlas.str());
    if (loaded != atlases_.end() &&
        (loaded->second.whole || !loaded->second.readable || loaded->second.regions.contains(region.str()))) {
        return;
    }
    // A region the catalog does not know is left out, and nothing is decoded for it.
    if (const AtlasRegion* entry = catalog_.Find(atlas.str(), region.str())) {
        wanted[atlas.str()].push_back({region.str(), entry->x, entry->y, entry->width, entry->height});
    }
}

void AtlasTextures::DecodeAhead(const FrameOutput& frame) {
    std::map<std::string, std::vector<Wanted>> wanted;
    for (const DrawItem& item : frame.items) {
        if (const auto* sprite = std::get_if<SpriteDraw>(&item.shape)) {
            // Sprites of the picture store's atlas are passed over, as only atlases with an image
            // file in the catalog are decoded here.
            if (sprite->atlas != PictureStore::kAtlas) {
                Want(sprite->atlas, sprite->region, wanted);
            }
        } else if (const auto& texture = std::get<LineDraw>(item.shape).texture;
                   !texture.empty() && linesAsked_.insert(texture.id()).second) {
            if (const auto atlas = catalog_.AtlasHolding(texture.str())) {
                Want(InternedName(*atlas), texture, wanted);
            }
        }
    }
    // One atlas gains nothing from a thread: it decodes where the frame is drawn.
    const bool aside = wanted.size() > 1;
    // Grouping by atlas means each file is read and decoded once for all the regions this frame
    // adds.
    for (auto& [atlas, regions] : wanted) {
        std::string path = catalog_.ImagePathOf(atlas);
        ahead_.push_back({atlas, path, DecodeLater(path, std::move(regions), aside)});
    }
}

void AtlasTextures::LoadFor(const FrameOutput& frame) {
    DecodeAhead(frame);
    for (PendingDecode& decode : ahead_) {
        // Waits for a decode running on a thread, or runs a deferred one right here. Decodes
        // started by an earlier DecodeAhead are in the list too and are finished first.
        Install(decode.atlas, decode.path, decode.file.get());
    }
    // A future gives its result only once, so the finished entries must not be seen by the next
    // frame.
    ahead_.clear();
}

std::optional<AtlasTextures::Texture> AtlasTextures::MakeTexture(const RgbaImage& image,
                                                                 const std::string& what) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             static_cast<int>(image.width), static_cast<int>(image.height));
    if (texture == nullptr ||
        SDL_UpdateTexture(texture, nullptr, image.pixels.data(), static_cast<int>(image.width) * 4) != 0) {
        // The error text is read before the texture is destroyed, as a further SDL call could
        // replace it.
        ReportOnce(what + " cannot become a texture: " + SDL_GetError());
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        return std::nullopt;
    }
    // Lets what was drawn earlier show through transparent pixels.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture{texture, 0, 0, static_cast<int>(image.width), static_cast<int>(image.height)};
}

std::optional<TextureRegion> AtlasTextures::ImageTexture(const RgbaImage& image, const std::string& what) {
    // The texture is not entered in atlases_, so the destructor's loop does not free it; it is
    // released through DestroyTexture.
    const std::optional<Texture> made = MakeTexture(image, what);
    if (!made) {
        return std::nullopt;
    }
    return TextureRegion{HandleOf(made->texture), 0, 0, made->width, made->height, made->width, made->height};
}

void AtlasTextures::DestroyTexture(TextureHandle texture) {
    SDL_DestroyTexture(SdlTextureOf(texture));
}

std::optional<TextureRegion> AtlasTextures::Made(const std::string& atlas, const std::string& region,
                                                 const AtlasRegion& entry) const {
    const auto loaded = atlases_.find(atlas);
    if (loaded == atlases_.end()) {
        return std::nullopt;
    }
    const Texture* texture = nullptr;
    if (loaded->second.whole) {
        texture = &*loaded->second.whole;
    } else if (const auto found = loaded->second.regions.find(region);
               found != loaded->second.regions.end()) {
        texture = &found->second;
    }
    if (texture == nullptr) {
        return std::nullopt;
    }
    // Shifts the region from atlas to texture coordinates. A region at (100, 50) on a piece
    // starting at (98, 48) lies at (2, 2); on a whole atlas, which starts at (0, 0), its place is
    // unchanged.
    return TextureRegion{HandleOf(texture->texture),
                         entry.x - texture->left,
                         entry.y - texture->top,
                         entry.width,
                         entry.height,
                         texture->width,
                         texture->height};
}

std::optional<TextureRegion> AtlasTextures::RegionTexture(const std::string& atlas, const std::string& region,
                                                          const AtlasRegion& entry) {
    if (std::optional<TextureRegion> made = Made(atlas, region, entry)) {
        return made;
    }
    const auto loaded = atlases_.find(atlas);
    if (loaded != atlases_.end() && (!loaded->second.readable || loaded->second.whole)) {
        return std::nullopt;
    }
    // Drawn without LoadFor having seen it (a line's texture in a frame of its own, say): decoded here.
    asked_.insert(RegionKey(InternedName(atlas), InternedName(region)));
    const std::string path = catalog_.ImagePathOf(atlas);
    // Decodes on the calling thread for this one region; a small atlas still becomes one whole
    // texture that serves its other regions as well.
    Install(atlas, path, Decode(path, {{region, entry.x, entry.y, entry.width, entry.height}}));
    return Made(atlas, region, entry);
}

}  // namespace engine
