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

    // Takes a decoded image a band of rows at a time, so that no whole copy of it need be kept.
    class RowSink {
      public:
        virtual ~RowSink() = default;
        // The image's size, before any row; false refuses the image.
        virtual bool Start(std::uint32_t width, std::uint32_t height) = 0;
        // Rows [first, first + count), top to bottom, width * 4 bytes each, valid during the call only;
        // false refuses the image.
        virtual bool Rows(std::uint32_t first, std::uint32_t count, const std::uint8_t* pixels) = 0;
        // True once the sink has every row it wants: a plain file's decoding then ends there, as a
        // success, and the rest of the file is neither inflated nor checked.
        virtual bool Complete() const noexcept { return false; }
    };
    // Decodes into the sink with the bounds and refusals of Decode, logging nothing. A plain file's rows
    // arrive in bands as they are inflated; an interlaced file's, which come pass by pass, in one band at
    // its end. Bands already taken stay taken when a later part of the file is refused.
    static bool Decode(std::string_view bytes, std::uint32_t maxSide, RowSink& sink, std::string& error);
    static std::optional<std::string> Encode(const RgbaImage& image);
};

}  // namespace engine
