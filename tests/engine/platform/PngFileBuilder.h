#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/RgbaImage.h"

// Assembles PNG files chunk by chunk for decoder tests, hostile ones included: each chunk carries a
// correct checksum unless it is asked to carry a bad one, and a chunk's length field may lie.
class PngFileBuilder {
  public:
    // The signature and a header chunk for 8-bit RGBA, Adam7-interlaced when asked.
    PngFileBuilder(std::uint32_t width, std::uint32_t height, bool interlaced = false);

    PngFileBuilder& Chunk(std::string_view type, std::string_view data);
    PngFileBuilder& ChunkWithBadCrc(std::string_view type, std::string_view data);
    // A chunk whose length field says declaredLength, followed by data whatever its size.
    PngFileBuilder& ChunkDeclaring(std::string_view type, std::uint32_t declaredLength,
                                   std::string_view data);
    // A zlib stream cut into image data chunks of at most 64 KiB, as encoders write it.
    PngFileBuilder& ImageData(std::string_view zlibStream);

    // The file so far, without an end chunk.
    const std::string& Unfinished() const { return bytes_; }
    // The file, closed by the end chunk.
    std::string End() const;

  private:
    std::string bytes_;
};

// The image's rows as a PNG holds them before deflating: each row after a filter byte of 0 (none),
// and for an interlaced image the seven Adam7 passes one after another, an empty pass left out.
std::string Scanlines(const engine::RgbaImage& image, bool interlaced);

// A complete zlib stream of head followed by zeroMiB mebibytes of zero bytes. It costs about a
// kilobyte per mebibyte and next to no time to build: one fully flushed block of zeros is deflated
// once and repeated.
std::string ZlibStream(std::string_view head, std::size_t zeroMiB = 0);
