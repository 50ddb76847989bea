/*
 * Checks PngCodec in both directions: images it encodes must decode to the same pixels, files put
 * together chunk by chunk must decode or be refused for the stated reason, and rows must reach a
 * sink in order. Valid files come from Encoded or HandBuilt, and damaged ones are made by editing
 * those or by giving PngFileBuilder wrong chunks. The decoder is used in two forms: one returns a
 * whole image and logs why it refused a file, the other feeds a RowSink and leaves the reason in a
 * string without logging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"
#include "tests/engine/platform/PngFileBuilder.h"

namespace {

using engine::PngCodec;
using engine::RgbaImage;
using namespace std::string_view_literals;

// Takes unsigned values because bytes such as 0x89 do not fit a signed char without narrowing. The
// range constructor keeps zero bytes, which a C string could not.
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

// Each channel steps differently and wraps at 256, so swapped channels or shifted pixels show:
// pixel 7 is 7, 49, 248, 24. Alpha varies as well, and pixel 0 is 0, 0, 255 with alpha 0, so
// colour under full transparency has to survive.
RgbaImage Gradient(std::uint32_t width, std::uint32_t height) {
    RgbaImage image{width, height, {}};
    for (std::uint32_t i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(),
                            {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7),
                             static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 40)});
    }
    return image;
}

// Gives an empty string when the encoder refuses, so a test that expects a file fails on its
// content.
std::string Encoded(const RgbaImage& image) {
    std::optional<std::string> file = PngCodec::Encode(image);
    return file ? *file : std::string();
}

// The offset of a chunk's type in a PNG file.
std::size_t ChunkType(const std::string& file, const char* type) {
    // Finds the first occurrence, or npos if there is none. In a PNG file the chunk's 4-byte
    // length stands just before the type, its data just after, and then a 4-byte CRC.
    return file.find(type);
}

TEST(PngCodecTest, EncodedImagesDecodeToTheSamePixels) {
    engine::CaptureLog log;
    // The last image is exactly as wide as the default limit allows.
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
    // The palette entries are expanded to colours, with alpha from the transparency chunk: 255 for
    // the first and 128 for the second.
    EXPECT_EQ(palette->pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    const std::optional<RgbaImage> gray = PngCodec::Decode(kGray16);
    ASSERT_TRUE(gray);
    // Grey is copied to all three colour channels with full alpha, and 16-bit samples come down to
    // 8 bits: 0x8000 becomes 0x80 and 0xffff becomes 255.
    EXPECT_EQ(gray->pixels, (std::vector<std::uint8_t>{0x80, 0x80, 0x80, 255, 255, 255, 255, 255}));
}

// The file a careful encoder would write for the image.
std::string HandBuilt(const RgbaImage& image, bool interlaced) {
    // The flag goes to both the header and the scanlines: the header declares the row order the
    // data must then be in, and a mismatch would make a broken file.
    return PngFileBuilder(image.width, image.height, interlaced)
        .ImageData(ZlibStream(Scanlines(image, interlaced)))
        .End();
}

TEST(PngCodecTest, PlainAndInterlacedFilesDecodeToTheExactPixels) {
    engine::CaptureLog log;
    // Sizes where some of the seven interlace passes are empty, and sizes where none is.
    for (const RgbaImage& image :
         {Gradient(1, 1), Gradient(2, 3), Gradient(4, 4), Gradient(5, 5), Gradient(9, 17), Gradient(33, 8)}) {
        // A 4 x 4 image has nothing in the second and third passes, which start at column 4 and at
        // row 4; 5 x 5 is the smallest size with a pixel in each of the seven.
        for (const bool interlaced : {false, true}) {
            SCOPED_TRACE(std::to_string(image.width) + "x" + std::to_string(image.height) +
                         (interlaced ? " interlaced" : " plain"));
            const std::optional<RgbaImage> decoded = PngCodec::Decode(HandBuilt(image, interlaced));
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->width, image.width);
            EXPECT_EQ(decoded->height, image.height);
            EXPECT_EQ(decoded->pixels, image.pixels);
        }
    }
    const RgbaImage atlas = Gradient(PngCodec::kMaxAtlasSide, 2);
    const std::optional<RgbaImage> decoded =
        PngCodec::Decode(HandBuilt(atlas, false), PngCodec::kMaxAtlasSide);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, atlas.pixels);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

// A compressed chunk's data: a keyword, compression method 0, then the zlib stream.
std::string Compressed(const char* keyword, const std::string& zlibStream) {
    // The first zero byte ends the keyword and the second is the compression method.
    return std::string(keyword) + std::string(2, '\0') + zlibStream;
}

TEST(PngCodecTest, AncillaryChunksAreSkippedUnread) {
    const RgbaImage image = Gradient(3, 2);
    // Text and a colour profile that would inflate to 200 MiB each, colour metadata that is not
    // well formed, and a private chunk: none of it changes the pixels, so none of it is read.
    const std::string file = PngFileBuilder(image.width, image.height)
                                 .Chunk("iCCP", Compressed("profile", ZlibStream("", 200)))
                                 .Chunk("gAMA", "bad")
                                 .Chunk("zTXt", Compressed("Comment", ZlibStream("", 200)))
                                 .Chunk("tEXt", "Title\0a picture"sv)
                                 .Chunk("prVt", "private data")
                                 .ImageData(ZlibStream(Scanlines(image, false)))
                                 .Chunk("iTXt", Compressed("Late", ZlibStream("", 200)))
                                 .End();
    // The file stays small although its text and profile would inflate to hundreds of MiB, so a
    // size check on the file alone could not protect the decoder.
    ASSERT_LT(file.size(), PngCodec::kMaxChunkBytes * 3);
    engine::CaptureLog log;
    const std::optional<RgbaImage> decoded = PngCodec::Decode(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, image.pixels);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST(PngCodecTest, DamagedAndOversizedFilesAreRefusedWithOneLogLine) {
    const std::string valid = Encoded(Gradient(16, 16));
    std::string badIdatCrc = valid;
    const std::size_t idat = ChunkType(valid, "IDAT");
    // Reads the low two bytes of the chunk's big-endian length. That is enough here, as the image
    // has only 16 x 16 x 4 = 1024 bytes of pixels and its chunk stays far below 65536.
    const auto idatLength = static_cast<std::size_t>(static_cast<unsigned char>(valid[idat - 2])) << 8 |
                            static_cast<unsigned char>(valid[idat - 1]);
    // Past the 4 bytes of the type and the data lies the first byte of the CRC; flipping one bit
    // there leaves the data itself intact.
    badIdatCrc[idat + 4 + idatLength] ^= 0x01;
    std::string badIhdrCrc = valid;
    // The header's data is always 13 bytes, so 4 + 13 = 17 leads to its CRC.
    badIhdrCrc[ChunkType(valid, "IHDR") + 17] ^= 0x01;
    const RgbaImage small = Gradient(4, 3);
    const std::string rows = Scanlines(small, false);
    // Kept const and copied for each case, because adding chunks changes a builder.
    const PngFileBuilder header(small.width, small.height);
    const std::string oversized(PngCodec::kMaxChunkBytes + 1, 'x');
    struct Case {
        const char* name;
        std::string file;
        std::string logLine;
        // Only the atlas case sets its own limit; the others use the normal one.
        std::uint32_t maxSide = PngCodec::kMaxSide;
    };
    // The end chunk is 12 bytes (length, type and CRC, no data), so cutting 12 leaves all the
    // pixels, and the file is still refused. Lengths in PNG stop at 0x7fffffff: that value is
    // judged too large for its chunk, while 0x80000000 is not a valid number at all, hence the
    // different messages. Rows cut in half before compression give a complete stream with too few
    // rows; a stream cut after 20 bytes never ends, and is reported differently. The too wide and
    // too tall files come from the encoder, which does not apply the decoder's side limit.
    const Case cases[] = {
        {"empty", "", "PNG refused: the file is truncated"},
        {"not a png", "GIF89a and then some more bytes to read", "PNG refused: Not a PNG file"},
        {"signature only", valid.substr(0, 8), "PNG refused: the file is truncated"},
        {"truncated in the pixel data", valid.substr(0, idat + 20), "PNG refused: the file is truncated"},
        {"truncated before the end chunk", valid.substr(0, valid.size() - 12),
         "PNG refused: the file is truncated"},
        {"bad crc in the pixel data", badIdatCrc, "PNG refused: IDAT: CRC error"},
        {"bad crc in the header", badIhdrCrc, "PNG refused: IHDR: CRC error"},
        {"bad crc in a skipped chunk", PngFileBuilder(header).ChunkWithBadCrc("tEXt", "a\0b"sv).End(),
         "PNG refused: tEXt: CRC error"},
        {"too wide", Encoded(Gradient(PngCodec::kMaxSide + 1, 1)),
         "PNG refused: Image width exceeds user limit in IHDR"},
        {"too tall", Encoded(Gradient(1, PngCodec::kMaxSide + 1)),
         "PNG refused: Image height exceeds user limit in IHDR"},
        {"wider than an atlas", PngFileBuilder(PngCodec::kMaxAtlasSide + 1, 1).End(),
         "PNG refused: Image width exceeds user limit in IHDR", PngCodec::kMaxAtlasSide},
        {"huge declared size", PngFileBuilder(0x7fffffff, 0x7fffffff).End(),
         "PNG refused: Image width exceeds user limit in IHDR"},
        {"zero width", PngFileBuilder(0, 1).End(), "PNG refused: Image width is zero in IHDR"},
        {"zero height", PngFileBuilder(1, 0).End(), "PNG refused: Image height is zero in IHDR"},
        {"text declaring almost 2 GiB",
         PngFileBuilder(header).ChunkDeclaring("tEXt", 0x7fffffff, "a\0b"sv).End(),
         "PNG refused: tEXt: chunk data is too large"},
        {"private chunk declaring 2 GiB", PngFileBuilder(header).ChunkDeclaring("prVt", 0x80000000, "").End(),
         "PNG refused: PNG unsigned integer out of range"},
        {"profile over the chunk cap", PngFileBuilder(header).Chunk("iCCP", oversized).End(),
         "PNG refused: iCCP: chunk data is too large"},
        {"unknown critical chunk", PngFileBuilder(header).Chunk("CRIT", "").End(),
         "PNG refused: CRIT: unhandled critical chunk"},
        {"end before any image data", PngFileBuilder(header).End(), "PNG refused: IEND: out of place"},
        // A file of about 1 MiB inflating to 1 GiB: refused at the first byte past the last row.
        {"image data inflating past the image",
         PngFileBuilder(header).ImageData(ZlibStream(rows, 1024)).End(),
         "PNG refused: Extra compressed data in IDAT"},
        {"image data chunk after the stream's end",
         PngFileBuilder(header).ImageData(ZlibStream(rows)).Chunk("IDAT", "more").End(),
         "PNG refused: Extra compression data in IDAT"},
        {"image data ending before the last row",
         PngFileBuilder(header).ImageData(ZlibStream(rows.substr(0, rows.size() / 2))).End(),
         "PNG refused: the image data ends before the last row"},
        {"image data cut short", PngFileBuilder(header).ImageData(ZlibStream(rows).substr(0, 20)).End(),
         "PNG refused: Not enough compressed data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened after the table is built, so nothing the encoder does there is counted.
        engine::CaptureLog log;
        EXPECT_EQ(PngCodec::Decode(c.file, c.maxSide), std::nullopt);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.logLine});
    }
}

TEST(PngCodecTest, AnImageWhosePixelsDoNotMatchItsSizeIsNotEncoded) {
    engine::CaptureLog log;
    RgbaImage image = Gradient(2, 2);
    // Leaves 15 bytes where 2 x 2 pixels need 16.
    image.pixels.pop_back();
    EXPECT_EQ(PngCodec::Encode(image), std::nullopt);
    // A default-constructed image is refused too, which makes two log lines in all.
    EXPECT_EQ(PngCodec::Encode(RgbaImage{}), std::nullopt);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace

namespace {

// Keeps the bands it is handed, and refuses the one numbered refuseBand (counted from 0) if asked; is
// complete once it has completeRows rows, if asked.
class BandRecorder final : public PngCodec::RowSink {
  public:
    // The defaults switch both features off: a band count never equals -1, and with 0 rows
    // Complete stays false.
    explicit BandRecorder(int refuseBand = -1, std::uint32_t completeRows = 0)
        : refuseBand_(refuseBand), completeRows_(completeRows) {}

    bool Complete() const noexcept override {
        // Judged by the pixel bytes received, 4 for each pixel, so it turns true once the band
        // that brings the last wanted row has been stored. That band may bring more rows than were
        // asked for.
        return completeRows_ > 0 && image.pixels.size() >= std::size_t{completeRows_} * image.width * 4;
    }

    bool Start(std::uint32_t width, std::uint32_t height) override {
        // Clears the image but not firsts, so a recorder serves one decode only.
        image = {width, height, {}};
        return true;
    }
    bool Rows(std::uint32_t first, std::uint32_t count, const std::uint8_t* pixels) override {
        // The number of bands kept so far is the number of the one now offered. A refused band is
        // not stored, so firsts counts accepted bands only.
        if (static_cast<int>(firsts.size()) == refuseBand_) {
            return false;
        }
        // The first row's byte offset must equal the bytes already held; a gap, a repeat or a
        // swapped band would break this.
        EXPECT_EQ(first * image.width * 4, image.pixels.size()) << "bands arrive in order, none missing";
        firsts.push_back(first);
        // The rows are taken as tightly packed, width x 4 bytes each, with no padding between
        // them.
        image.pixels.insert(image.pixels.end(), pixels, pixels + std::size_t{count} * image.width * 4);
        return true;
    }

    RgbaImage image;
    std::vector<std::uint32_t> firsts;

  private:
    int refuseBand_;
    std::uint32_t completeRows_;
};

}  // namespace

TEST(PngCodecTest, RowsArriveInBandsThatMakeTheImage) {
    engine::CaptureLog log;
    // Forty rows are more than one band holds, which this test and the next depend on.
    const RgbaImage image = Gradient(5, 40);
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        BandRecorder sink;
        std::string error;
        ASSERT_TRUE(PngCodec::Decode(HandBuilt(image, interlaced), PngCodec::kMaxSide, sink, error)) << error;
        EXPECT_EQ(sink.image.pixels, image.pixels);
        // A plain file is handed over while it decodes; an interlaced one only once all passes are in.
        EXPECT_EQ(sink.firsts.size() > 1, !interlaced);
    }
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST(PngCodecTest, ASinkThatRefusesRowsStopsTheDecode) {
    engine::CaptureLog log;
    // Accepts band 0 and refuses band 1, so exactly one band is kept.
    BandRecorder sink(1);
    std::string error;
    EXPECT_FALSE(PngCodec::Decode(HandBuilt(Gradient(5, 40), false), PngCodec::kMaxSide, sink, error));
    // The reason goes to the caller in the string; this form of Decode writes nothing to the log
    // even when it fails.
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(sink.firsts.size(), 1u);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

// A sink with the rows it wants ends a plain file's decoding there: the file's damaged tail is never
// read, where a sink that wants every row has the file refused.
TEST(PngCodecTest, ASinkWithTheRowsItWantsEndsTheDecodeEarly) {
    engine::CaptureLog log;
    // Noise hardly compresses, so half of the file holds roughly half of the rows. A regular image
    // could shrink so much that the cut would say little about how many rows remain.
    RgbaImage noise{64, 512, {}};
    std::uint32_t state = 12345;
    for (std::uint32_t i = 0; i < noise.width * noise.height * 4; ++i) {
        // Unsigned arithmetic wraps by definition and the start value is fixed, so the noise is
        // the same in every run. The top byte is used because the low bits of such a generator
        // repeat after a few steps.
        state = state * 1664525u + 1013904223u;
        noise.pixels.push_back(static_cast<std::uint8_t>(state >> 24));
    }
    const std::string file = Encoded(noise);
    const std::string damaged = file.substr(0, file.size() / 2);

    // Wants 32 of the 512 rows, far above the cut near the middle.
    BandRecorder wantsTop(-1, 32);
    std::string error;
    EXPECT_TRUE(PngCodec::Decode(damaged, PngCodec::kMaxSide, wantsTop, error)) << error;
    // At least 32 rows, since the decode can only end between bands.
    ASSERT_GE(wantsTop.image.pixels.size(), std::size_t{32} * 64 * 4);
    // At 16 rows a band, fewer than 16 bands means fewer than 256 rows, so the decode ended
    // because the sink was satisfied and not because it ran into the cut.
    EXPECT_LT(wantsTop.firsts.size() * 16, std::size_t{512} / 2);
    // Compares as many bytes as were received with the start of the noise, so the rows are checked
    // as well as counted.
    EXPECT_TRUE(std::equal(wantsTop.image.pixels.begin(), wantsTop.image.pixels.end(), noise.pixels.begin()));

    // The same damaged file with a sink that is never complete: the decoder goes on into the
    // missing half and fails.
    BandRecorder wantsAll;
    EXPECT_FALSE(PngCodec::Decode(damaged, PngCodec::kMaxSide, wantsAll, error));
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}
