/*
 * Feeds PngCodec::Decode damaged, oversized and malformed files and checks that each yields no
 * image and one log line with the refusal prefix. Some files are an encoded picture cut short or
 * altered at a byte offset; others are assembled chunk by chunk with PngFileBuilder, which allows
 * contents that no encoder would write. The last check decodes a well-formed file made from the
 * same header and rows, showing that the refusals come from the defects and not from the builder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"
#include "tests/engine/platform/PngFileBuilder.h"

namespace {

using engine::PngCodec;
using engine::RgbaImage;
using namespace std::string_view_literals;

RgbaImage Small() {
    RgbaImage image{4, 3, {}};
    // Twelve pixels for 4 x 3, each different. The product reaches at most 11 * 9 = 99, so the
    // cast, needed because i * 9 is an int, loses nothing.
    for (std::uint8_t i = 0; i < 12; ++i) {
        image.pixels.insert(image.pixels.end(), {i, static_cast<std::uint8_t>(i * 9), 200, 255});
    }
    return image;
}

// The browser's decoder refuses what the desktop's does, each file with one line; its words are its own.
TEST(StbPngLimitsTest, DamagedAndOversizedFilesAreRefusedWithOneLogLine) {
    const std::string valid = *PngCodec::Encode(Small());
    std::string badIdatCrc = valid;
    // A chunk's type follows its 4-byte length, so 8 bytes before "IEND" lies within the 4-byte
    // checksum closing the chunk before it.
    badIdatCrc[valid.find("IEND") - 8] ^= 0x01;  // the last byte of the image data's checksum
    std::string badIhdrCrc = valid;
    // The type takes 4 bytes and the header's data 13, so offset 17 is where its checksum starts.
    badIhdrCrc[valid.find("IHDR") + 17] ^= 0x01;
    const RgbaImage small = Small();
    const std::string rows = Scanlines(small, false);
    const PngFileBuilder header(small.width, small.height);
    const std::string oversized(PngCodec::kMaxChunkBytes + 1, 'x');
    PngFileBuilder manyChunks(header);
    // The <= adds one chunk more than the limit allows. The sv suffix keeps the zero byte in the
    // text, which a plain C string would end at.
    for (std::uint32_t i = 0; i <= PngCodec::kMaxAncillaryChunks; ++i) {
        manyChunks.Chunk("tEXt", "a\0b"sv);
    }
    struct Case {
        const char* name;
        std::string file;
        // Cases that name no limit use the general one; only the atlas case passes its own.
        std::uint32_t maxSide = PngCodec::kMaxSide;
    };
    // Each built case starts from a copy of `header`, as adding chunks changes the builder. The
    // end chunk is 12 bytes (length, type and checksum, no data), so cutting 12 off the valid file
    // removes exactly that chunk.
    const Case cases[] = {
        {"empty", ""},
        {"not a png", "GIF89a and then some more bytes to read"},
        {"signature only", valid.substr(0, 8)},
        {"truncated in the pixel data", valid.substr(0, valid.find("IDAT") + 20)},
        {"truncated before the end chunk", valid.substr(0, valid.size() - 12)},
        {"bad crc in the pixel data", badIdatCrc},
        {"bad crc in the header", badIhdrCrc},
        {"bad crc in a skipped chunk", PngFileBuilder(header).ChunkWithBadCrc("tEXt", "a\0b"sv).End()},
        {"too wide", PngFileBuilder(PngCodec::kMaxSide + 1, 1)
                         .ImageData(ZlibStream(std::string(1 + 4 * 1025, '\0')))
                         .End()},
        {"wider than an atlas", PngFileBuilder(PngCodec::kMaxAtlasSide + 1, 1).End(),
         PngCodec::kMaxAtlasSide},
        {"huge declared size", PngFileBuilder(0x7fffffff, 0x7fffffff).End()},
        {"zero width", PngFileBuilder(0, 1).End()},
        {"text declaring almost 2 GiB",
         PngFileBuilder(header).ChunkDeclaring("tEXt", 0x7fffffff, "a\0b"sv).End()},
        {"profile over the chunk cap", PngFileBuilder(header).Chunk("iCCP", oversized).End()},
        {"too many ancillary chunks", manyChunks.ImageData(ZlibStream(rows)).End()},
        {"unknown critical chunk",
         PngFileBuilder(header).Chunk("CRIT", "").ImageData(ZlibStream(rows)).End()},
        {"end before any image data", PngFileBuilder(header).End()},
        // A file of about 1 MiB inflating to 1 GiB: cut off at the first byte past the last row.
        {"image data inflating past the image",
         PngFileBuilder(header).ImageData(ZlibStream(rows, 1024)).End()},
        {"image data chunk after the stream's end",
         PngFileBuilder(header).ImageData(ZlibStream(rows)).Chunk("IDAT", "more").End()},
        {"image data ending before the last row",
         PngFileBuilder(header).ImageData(ZlibStream(rows.substr(0, rows.size() / 2))).End()},
        {"image data cut short", PngFileBuilder(header).ImageData(ZlibStream(rows).substr(0, 20)).End()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh log for each case, so the count below belongs to that file alone.
        engine::CaptureLog log;
        EXPECT_EQ(PngCodec::Decode(c.file, c.maxSide), std::nullopt);
        // Fatal, because front() on an empty list would be undefined.
        ASSERT_EQ(log.Texts().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(log.Texts().front().rfind("PNG refused: ", 0), 0u) << log.Texts().front();
    }
    engine::CaptureLog log;
    EXPECT_TRUE(PngCodec::Decode(PngFileBuilder(header).ImageData(ZlibStream(rows)).End()));
    EXPECT_TRUE(log.Texts().empty());
}

}  // namespace
