#include "engine/platform/PngCodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 4096
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {
namespace {

static_assert(PngCodec::kMaxAtlasSide <= STBI_MAX_DIMENSIONS, "the decoder must take the largest atlas");

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

bool Refuse(const std::string& why) {
    Log::Warning("PNG refused: " + why);
    return false;
}

// The file's chunk list, walked before the decoder sees a byte: a declared image within maxSide each
// way, no chunk but image data over kMaxChunkBytes, at most kMaxAncillaryChunks ancillary chunks, and
// chunks that fit the file. The decoder then works within the bounds of the declared image.
bool ChunksWithinLimits(std::string_view file, std::uint32_t maxSide) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    if (file.size() < kSignature.size() + 8 + 13 ||
        std::memcmp(bytes, kSignature.data(), kSignature.size()) != 0) {
        return Refuse("not a PNG file");
    }
    std::size_t at = kSignature.size();
    std::uint32_t ancillary = 0;
    bool first = true;
    while (at + 12 <= file.size()) {
        const std::uint32_t length = BigEndian(bytes + at);
        const std::string_view type(file.data() + at + 4, 4);
        if (length > file.size() - at - 12) {
            return Refuse("chunk " + std::string(type) + " runs past the end of the file");
        }
        if (first) {
            if (type != "IHDR" || length != 13) {
                return Refuse("the header chunk is missing");
            }
            const std::uint32_t width = BigEndian(bytes + at + 8);
            const std::uint32_t height = BigEndian(bytes + at + 12);
            if (width == 0 || height == 0 || width > maxSide || height > maxSide) {
                return Refuse("image of " + std::to_string(width) + "x" + std::to_string(height) +
                              " pixels (at most " + std::to_string(maxSide) + " each way)");
            }
            first = false;
        } else if (type == "IEND") {
            return true;
        } else if (type != "IDAT" && length > PngCodec::kMaxChunkBytes) {
            return Refuse("chunk " + std::string(type) + " of " + std::to_string(length) + " bytes");
        }
        // A lower-case first letter marks an ancillary chunk.
        if ((type[0] & 0x20) != 0 && ++ancillary > PngCodec::kMaxAncillaryChunks) {
            return Refuse("more than " + std::to_string(PngCodec::kMaxAncillaryChunks) + " ancillary chunks");
        }
        at += 12 + length;
    }
    return Refuse("the file ends before its last chunk");
}

void AppendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::optional<RgbaImage> PngCodec::Decode(std::string_view bytes, std::uint32_t maxSide) {
    if (!ChunksWithinLimits(bytes, std::min(maxSide, kMaxAtlasSide))) {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &width, &height, &channels, 4),
        stbi_image_free);
    if (pixels == nullptr) {
        Log::Warning(std::string("PNG refused: ") + stbi_failure_reason());
        return std::nullopt;
    }
    RgbaImage image{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), {}};
    image.pixels.assign(
        pixels.get(), pixels.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return image;
}

std::optional<std::string> PngCodec::Encode(const RgbaImage& image) {
    if (image.width == 0 || image.height == 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Warning("PNG not written: the image is empty or its pixels do not match its size");
        return std::nullopt;
    }
    std::string file;
    const int width = static_cast<int>(image.width);
    if (stbi_write_png_to_func(AppendTo, &file, width, static_cast<int>(image.height), 4, image.pixels.data(),
                               width * 4) == 0) {
        Log::Warning("PNG not written: the encoder failed");
        return std::nullopt;
    }
    return file;
}

}  // namespace engine
