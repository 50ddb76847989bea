#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/RgbaImage.h"

namespace engine {

// PNG files to and from RGBA images. Decoding takes bytes from outside (downloads, cache files), so
// its work is bounded by the image the file declares, whatever else the file says: at most maxSide
// pixels each way, no chunk but image data longer than kMaxChunkBytes, ancillary chunks other than
// transparency skipped unread, and image data past the last row refused as soon as it appears.
// libpng's warnings count as errors. Any colour type, depth and interlacing decodes to 8-bit RGBA.
// Failures write one log line and give nothing.
class PngCodec {
  public:
    static constexpr std::uint32_t kMaxSide = 1024;
    static constexpr std::uint32_t kMaxAncillaryChunks = 128;
    static constexpr std::size_t kMaxChunkBytes = 256 * 1024;

    // The game's own baked atlases are larger than anything downloaded may be.
    static constexpr std::uint32_t kMaxAtlasSide = 4096;

    static std::optional<RgbaImage> Decode(std::string_view bytes, std::uint32_t maxSide = kMaxSide);
    // As Decode, but a refusal's reason goes to `error` instead of the log, so that it may run on any
    // thread.
    static std::optional<RgbaImage> Decode(std::string_view bytes, std::uint32_t maxSide, std::string& error);
    static std::optional<std::string> Encode(const RgbaImage& image);
};

}  // namespace engine
