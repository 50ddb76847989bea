#include "engine/platform/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

// libpng reports errors by a long jump out of its own frames. The two functions that set the jump
// point below and the handlers libpng calls keep to plain C: no local has a destructor (those changed
// after setjmp are volatile) and every buffer they own comes from malloc, so a jump skips no clean-up.
// The rows go to the caller's sink, which lives outside the jump; an exception it throws is caught
// before it can cross libpng's frames.
namespace {

// The error that stopped libpng.
// A plain file's rows are handed over this many at a time: a band small enough to stay in the cache, and
// a few hundred kilobytes at most for the widest atlas.
constexpr png_uint_32 kBandRows = 16;
// The file is given to libpng this many bytes at a time.
constexpr std::size_t kFeedBytes = 16 * 1024;

struct PngError {
    char message[160];
};

// Also the warning handler: libpng warns and reads on past data it has no use for (compressed data
// beyond the last row, a chunk over the size limit, a damaged ancillary chunk), and a file that needs
// such leniency is refused rather than half trusted.
void OnError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message);
    png_longjmp(png, 1);
}

struct MemoryTarget {
    unsigned char* data;
    std::size_t size;
    std::size_t capacity;
};

void WriteToMemory(png_structp png, png_bytep bytes, std::size_t length) {
    auto* target = static_cast<MemoryTarget*>(png_get_io_ptr(png));
    if (target->size + length > target->capacity) {
        const std::size_t capacity = (target->size + length) * 2;
        auto* grown = static_cast<unsigned char*>(std::realloc(target->data, capacity));
        if (grown == nullptr) {
            png_error(png, "out of memory");
        }
        target->data = grown;
        target->capacity = capacity;
    }
    std::memcpy(target->data + target->size, bytes, length);
    target->size += length;
}

void FlushMemory(png_structp) {}

// Every colour type and depth to 8-bit RGBA. Interlaced images arrive pass by pass, as they are
// stored: the row handler places each pass's pixels.
void RequestRgba8(png_structp png, png_infop info) {
    const png_byte colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparentColour) {
        png_set_tRNS_to_alpha(png);
    }
    png_set_strip_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !transparentColour) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_read_update_info(png, info);
}

// Where the rows of one pass go in the image: every pixel for a plain image, one of the seven
// Adam7 grids for an interlaced one.
struct PassGrid {
    png_uint_32 firstColumn;
    png_uint_32 columnStep;
    png_uint_32 firstRow;
    png_uint_32 rowStep;
};

PassGrid GridOf(bool interlaced, int pass) {
    if (!interlaced) {
        return {0, 1, 0, 1};
    }
    return {static_cast<png_uint_32>(PNG_PASS_START_COL(pass)), 1u << PNG_PASS_COL_SHIFT(pass),
            static_cast<png_uint_32>(PNG_PASS_START_ROW(pass)), 1u << PNG_PASS_ROW_SHIFT(pass)};
}

// The rows libpng delivers for the whole image: one per row, or one per row of every pass that has
// pixels (a pass with no column in the image is skipped whole).
png_uint_32 RowsDue(png_uint_32 width, png_uint_32 height, bool interlaced) {
    if (!interlaced) {
        return height;
    }
    png_uint_32 rows = 0;
    for (int pass = 0; pass < 7; ++pass) {
        if (PNG_PASS_COLS(width, pass) > 0) {
            rows += PNG_PASS_ROWS(height, pass);
        }
    }
    return rows;
}

// The decode as the progressive reader's handlers see it. Feeding libpng the whole file through the
// progressive reader bounds the work by the declared image: it inflates one row at a time and stops
// at the first byte of image data past the last row (a warning, so a refusal), where the sequential
// reader would inflate whatever follows to its end before complaining.
struct Decoding {
    png_uint_32 width;
    png_uint_32 height;
    bool interlaced;
    PngCodec::RowSink* sink;
    unsigned char* band;  // malloc'd: bandRows rows of width * 4 bytes, the whole image when interlaced
    png_uint_32 bandRows;
    png_uint_32 bandFirst;  // the image row in the band's first row
    png_uint_32 rowsDue;
    png_uint_32 rowsDelivered;
    bool ended;  // the end chunk was read
};

void OnHeader(png_structp png, png_infop info) {
    auto* decoding = static_cast<Decoding*>(png_get_progressive_ptr(png));
    RequestRgba8(png, info);
    decoding->width = png_get_image_width(png, info);
    decoding->height = png_get_image_height(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(decoding->width) * 4;
    if (png_get_rowbytes(png, info) != rowBytes) {
        png_error(png, "unexpected pixel layout");
    }
    decoding->interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    decoding->rowsDue = RowsDue(decoding->width, decoding->height, decoding->interlaced);
    bool started = false;
    try {
        started = decoding->sink->Start(decoding->width, decoding->height);
    } catch (...) {
    }
    if (!started) {
        png_error(png, "the image was not taken");
    }
    decoding->bandRows = decoding->interlaced ? decoding->height : std::min(decoding->height, kBandRows);
    decoding->band = static_cast<unsigned char*>(std::malloc(rowBytes * decoding->bandRows));
    if (decoding->band == nullptr) {
        png_error(png, "out of memory");
    }
}

// Hands the band's first `count` rows to the sink and starts the band again after them.
void Deliver(png_structp png, Decoding* decoding, png_uint_32 count) {
    bool taken = false;
    try {
        taken = decoding->sink->Rows(decoding->bandFirst, count, decoding->band);
    } catch (...) {
    }
    if (!taken) {
        png_error(png, "the image was not taken");
    }
    decoding->bandFirst += count;
}

void OnRow(png_structp png, png_bytep row, png_uint_32 rowInPass, int pass) {
    auto* decoding = static_cast<Decoding*>(png_get_progressive_ptr(png));
    const PassGrid grid = GridOf(decoding->interlaced, pass);
    const png_uint_32 y = grid.firstRow + rowInPass * grid.rowStep;
    const std::size_t rowBytes = static_cast<std::size_t>(decoding->width) * 4;
    unsigned char* line = decoding->band + static_cast<std::size_t>(y - decoding->bandFirst) * rowBytes;
    ++decoding->rowsDelivered;
    if (decoding->interlaced) {
        for (png_uint_32 x = grid.firstColumn, i = 0; x < decoding->width; x += grid.columnStep, ++i) {
            std::memcpy(line + static_cast<std::size_t>(x) * 4, row + static_cast<std::size_t>(i) * 4, 4);
        }
        return;
    }
    std::memcpy(line, row, rowBytes);
    const png_uint_32 rowsInBand = y - decoding->bandFirst + 1;
    if (rowsInBand == decoding->bandRows || y + 1 == decoding->height) {
        Deliver(png, decoding, rowsInBand);
    }
}

void OnEnd(png_structp png, png_infop) {
    static_cast<Decoding*>(png_get_progressive_ptr(png))->ended = true;
}

// Gives libpng the file a slice at a time; true when the sink had every row it wants before the end.
bool FeedUntilComplete(png_structp png, png_infop info, std::string_view file, const Decoding* decoding) {
    // libpng copies out of the buffer and never writes to it.
    auto* bytes = reinterpret_cast<png_bytep>(const_cast<char*>(file.data()));
    for (std::size_t fed = 0; fed < file.size(); fed += kFeedBytes) {
        png_process_data(png, info, bytes + fed, std::min(kFeedBytes, file.size() - fed));
        if (decoding->band != nullptr && !decoding->interlaced && decoding->sink->Complete()) {
            return true;
        }
    }
    return false;
}

// The decoded image handed to decoding->sink (decoding->band is the caller's to free, also after a
// failure); false with error->message set when the file is refused.
bool DecodeRgba(std::string_view file, png_uint_32 maxSide, Decoding* decoding, PngError* error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, OnError, OnError);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(error->message, sizeof error->message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, maxSide, maxSide);
    png_set_chunk_cache_max(png, PngCodec::kMaxAncillaryChunks);
    // Also the cap on any chunk's declared length, checked before the chunk is read.
    png_set_chunk_malloc_max(png, PngCodec::kMaxChunkBytes);
    // Every ancillary chunk but tRNS is only checksummed, never parsed: no text or profile is ever
    // decompressed, and colour metadata the pixels do not need cannot refuse an image.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_progressive_read_fn(png, decoding, OnHeader, OnRow, OnEnd);
    if (FeedUntilComplete(png, info, file, decoding)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    if (!decoding->ended) {
        png_error(png, "the file is truncated");
    }
    if (decoding->rowsDelivered != decoding->rowsDue) {
        png_error(png, "the image data ends before the last row");
    }
    if (decoding->interlaced) {
        Deliver(png, decoding, decoding->height);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// The PNG file in target (its data malloc'd, the caller frees it, also after a failure).
bool EncodeRgba(const unsigned char* pixels, png_uint_32 width, png_uint_32 height, MemoryTarget* target,
                PngError* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnError, OnError);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(error->message, sizeof error->message, "out of memory");
        return false;
    }
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png)) != 0) {
        std::free(rows);
        png_destroy_write_struct(&png, &info);
        return false;
    }
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (rows == nullptr) {
        png_error(png, "out of memory");
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = const_cast<png_bytep>(pixels + rowBytes * y);
    }
    png_set_write_fn(png, target, WriteToMemory, FlushMemory);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    std::free(rows);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngCodec::Decode(std::string_view bytes, std::uint32_t maxSide, RowSink& sink, std::string& error) {
    Decoding decoding{};
    decoding.sink = &sink;
    PngError refusal{};
    const bool decoded = DecodeRgba(bytes, maxSide, &decoding, &refusal);
    std::free(decoding.band);
    if (!decoded) {
        error = refusal.message;
    }
    return decoded;
}

std::optional<std::string> PngCodec::Encode(const RgbaImage& image) {
    if (image.width == 0 || image.height == 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Warning("PNG not written: the image is empty or its pixels do not match its size");
        return std::nullopt;
    }
    MemoryTarget target{nullptr, 0, 0};
    PngError error{};
    const bool encoded = EncodeRgba(image.pixels.data(), image.width, image.height, &target, &error);
    std::optional<std::string> file;
    if (encoded) {
        file.emplace(reinterpret_cast<const char*>(target.data), target.size);
    } else {
        Log::Warning(std::string("PNG not written: ") + error.message);
    }
    std::free(target.data);
    return file;
}

}  // namespace engine
