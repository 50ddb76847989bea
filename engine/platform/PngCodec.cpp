#include "engine/platform/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/scene/Log.h"

namespace engine {

// libpng reports errors by a long jump out of its own frames. The two functions that set the jump
// point below are plain C: every local they own is a pointer or a number (those changed after setjmp
// are volatile) and every buffer comes from malloc, so nothing with a destructor is ever jumped over.
namespace {

// The error that stopped libpng, and the last warning before it (which often says why).
struct PngError {
    char message[160];
    char warning[160];
};

void OnError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->warning, sizeof error->warning, "%s", message);
}

struct MemorySource {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, std::size_t length) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) {
        png_error(png, "the file is truncated");
    }
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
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

// Every colour type and depth to 8-bit RGBA.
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
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// The decoded image in *pixels (malloc'd, width * height * 4 bytes, the caller frees it); false with
// error->message set when the file is refused.
bool DecodeRgba(MemorySource* source, png_uint_32 maxSide, png_uint_32* width, png_uint_32* height,
                unsigned char** pixels, PngError* error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, OnError, OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(error->message, sizeof error->message, "out of memory");
        return false;
    }
    unsigned char* volatile image = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png)) != 0) {
        std::free(image);
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, maxSide, maxSide);
    png_set_chunk_cache_max(png, PngCodec::kMaxAncillaryChunks);
    png_set_chunk_malloc_max(png, PngCodec::kMaxChunkBytes);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_read_fn(png, source, ReadFromMemory);
    png_read_info(png, info);
    RequestRgba8(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    if (png_get_rowbytes(png, info) != rowBytes) {
        png_error(png, "unexpected pixel layout");
    }
    image = static_cast<unsigned char*>(std::malloc(rowBytes * h));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
    if (image == nullptr || rows == nullptr) {
        png_error(png, "out of memory");
    }
    for (png_uint_32 y = 0; y < h; ++y) {
        rows[y] = image + rowBytes * y;
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    *width = w;
    *height = h;
    *pixels = image;
    return true;
}

// The PNG file in target (its data malloc'd, the caller frees it, also after a failure).
bool EncodeRgba(const unsigned char* pixels, png_uint_32 width, png_uint_32 height, MemoryTarget* target,
                PngError* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnError, OnWarning);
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

std::optional<RgbaImage> PngCodec::Decode(std::string_view bytes, std::uint32_t maxSide) {
    MemorySource source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    PngError error{};
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    unsigned char* pixels = nullptr;
    if (!DecodeRgba(&source, maxSide, &width, &height, &pixels, &error)) {
        const std::string warning = error.warning[0] != '\0' ? std::string(" (") + error.warning + ")" : "";
        Log::Warning(std::string("PNG refused: ") + error.message + warning);
        return std::nullopt;
    }
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(pixels, &std::free);
    return RgbaImage{width, height, {pixels, pixels + static_cast<std::size_t>(width) * height * 4}};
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
