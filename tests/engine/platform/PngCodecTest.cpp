#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PngCodec.h"
#include "engine/scene/Log.h"

namespace {

using engine::PngCodec;
using engine::RgbaImage;

std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return {bytes.begin(), bytes.end()};
}

// 2 x 1, palette red and blue, the blue half transparent, with a private chunk before the palette.
const std::string kPaletteWithUnknownChunk = Bytes({
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0xc3, 0xfc, 0x8f,
    0xb8, 0x00, 0x00, 0x00, 0x0c, 0x70, 0x72, 0x56, 0x74, 0x70, 0x72, 0x69, 0x76, 0x61, 0x74, 0x65,
    0x20, 0x64, 0x61, 0x74, 0x61, 0x05, 0xe5, 0x33, 0xe4, 0x00, 0x00, 0x00, 0x06, 0x50, 0x4c, 0x54,
    0x45, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0x6c, 0xa1, 0xfd, 0x8e, 0x00, 0x00, 0x00, 0x02, 0x74,
    0x52, 0x4e, 0x53, 0xff, 0x80, 0x08, 0x0f, 0xb3, 0x6a, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41,
    0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x04, 0x00, 0x00, 0x04, 0x00, 0x02, 0xbf, 0x7a, 0x3f, 0x4a,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
});

// 1 x 2, 16-bit grey: 0x8000 over 0xffff.
const std::string kGray16 = Bytes({
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x10, 0x00, 0x00, 0x00, 0x00, 0xec,
    0x7a, 0x35, 0xb8, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x68,
    0x60, 0x60, 0xf8, 0xff, 0x1f, 0x00, 0x05, 0x83, 0x02, 0x7f, 0x8a, 0x8f, 0x76, 0x90, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
});

RgbaImage Gradient(std::uint32_t width, std::uint32_t height) {
    RgbaImage image{width, height, {}};
    for (std::uint32_t i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(),
                            {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7),
                             static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 40)});
    }
    return image;
}

std::string Encoded(const RgbaImage& image) {
    std::optional<std::string> file = PngCodec::Encode(image);
    return file ? *file : std::string();
}

// The offset of a chunk's type in a PNG file.
std::size_t ChunkType(const std::string& file, const char* type) {
    return file.find(type);
}

TEST(PngCodecTest, EncodedImagesDecodeToTheSamePixels) {
    engine::CaptureLog log;
    for (const RgbaImage& image : {Gradient(3, 2), Gradient(1, 1), Gradient(PngCodec::kMaxSide, 2)}) {
        const std::string file = Encoded(image);
        ASSERT_EQ(file.substr(1, 3), "PNG");
        const std::optional<RgbaImage> decoded = PngCodec::Decode(file);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, image.width);
        EXPECT_EQ(decoded->height, image.height);
        EXPECT_EQ(decoded->pixels, image.pixels);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PngCodecTest, OtherColourTypesDecodeToRgba) {
    const std::optional<RgbaImage> palette = PngCodec::Decode(kPaletteWithUnknownChunk);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    const std::optional<RgbaImage> gray = PngCodec::Decode(kGray16);
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->pixels, (std::vector<std::uint8_t>{0x80, 0x80, 0x80, 255, 255, 255, 255, 255}));
}

TEST(PngCodecTest, DamagedAndOversizedFilesAreRefusedWithOneLogLine) {
    const std::string valid = Encoded(Gradient(16, 16));
    std::string badIdatCrc = valid;
    const std::size_t idat = ChunkType(valid, "IDAT");
    const auto idatLength = static_cast<std::size_t>(static_cast<unsigned char>(valid[idat - 2])) << 8 |
                            static_cast<unsigned char>(valid[idat - 1]);
    badIdatCrc[idat + 4 + idatLength] ^= 0x01;
    std::string badIhdrCrc = valid;
    badIhdrCrc[ChunkType(valid, "IHDR") + 17] ^= 0x01;
    struct Case {
        const char* name;
        std::string file;
        std::string logLine;
    };
    const Case cases[] = {
        {"empty", "", "PNG refused: the file is truncated"},
        {"not a png", "GIF89a and then some more bytes to read", "PNG refused: Not a PNG file"},
        {"signature only", valid.substr(0, 8), "PNG refused: the file is truncated"},
        {"truncated in the pixel data", valid.substr(0, idat + 20), "PNG refused: the file is truncated"},
        {"truncated before the end chunk", valid.substr(0, valid.size() - 12),
         "PNG refused: the file is truncated"},
        {"bad crc in the pixel data", badIdatCrc, "PNG refused: IDAT: CRC error"},
        {"bad crc in the header", badIhdrCrc, "PNG refused: IHDR: CRC error"},
        {"too wide", Encoded(Gradient(PngCodec::kMaxSide + 1, 1)),
         "PNG refused: Invalid IHDR data (Image width exceeds user limit in IHDR)"},
        {"too tall", Encoded(Gradient(1, PngCodec::kMaxSide + 1)),
         "PNG refused: Invalid IHDR data (Image height exceeds user limit in IHDR)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::CaptureLog log;
        EXPECT_EQ(PngCodec::Decode(c.file), std::nullopt);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.logLine});
    }
}

TEST(PngCodecTest, AnImageWhosePixelsDoNotMatchItsSizeIsNotEncoded) {
    engine::CaptureLog log;
    RgbaImage image = Gradient(2, 2);
    image.pixels.pop_back();
    EXPECT_EQ(PngCodec::Encode(image), std::nullopt);
    EXPECT_EQ(PngCodec::Encode(RgbaImage{}), std::nullopt);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
