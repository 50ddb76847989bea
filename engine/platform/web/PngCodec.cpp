/*
 * Turns PNG bytes into RGBA rows for a sink, and RGBA images back into PNG bytes held in memory,
 * with stb doing the compression work both ways. A file to decode first goes through a chunk walk
 * that checks its structure, checksums and inflated size, and only a file that passes reaches the
 * stb decoder. Decoding reports a failure through false and an error text, while encoding logs it
 * and returns an empty optional.
 */
#include "engine/platform/PngCodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "engine/base/Log.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// stb_image.h reads this when it is included, so it must stay above that include. The assertion
// below ties it to the largest side the chunk walk admits.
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

// Needs four readable bytes at the pointer. Each is widened before its shift, so a first byte of
// 0x80 or more does not land in the sign bit of an int; 00 00 01 00 gives 256.
std::uint32_t BigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Always false, so that a check can set the error and leave in one return statement.
bool Refuse(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// Works a byte at a time through a table that is built once, on the first call.
std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Eight shifts work one byte's bits through the reflected polynomial. For n = 128,
            // seven shifts bring c down to 1 and the eighth leaves 0xEDB88320.
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = kTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Both sums are reduced at each byte, so they cannot overflow. The cast matters where char is
// signed: 0xFF must add 255, not -1. The single byte 'a' (97) gives a = 98 and b = 98, so
// 0x00620062.
std::uint32_t Adler32(std::string_view bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        a = (a + static_cast<unsigned char>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// The bytes the image data must inflate to: each row of each pass behind its filter byte.
std::size_t ImageDataBytes(std::uint32_t width, std::uint32_t height, unsigned colorType, unsigned depth,
                           bool interlaced) {
    // Samples per pixel, indexed by colour type; 0 marks the numbers that name no type. The colour
    // type is a raw byte of the file, hence the bound check before the index.
    static constexpr unsigned kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    const std::size_t bitsPerPixel = std::size_t{colorType < 7 ? kChannels[colorType] : 0} * depth;
    auto rowsOf = [&](std::size_t columns, std::size_t rows) {
        // A row's bits are rounded up to whole bytes: 10 columns of 1 bit take 2 bytes, 3 with the
        // filter byte. An empty pass has no rows and so no filter bytes either.
        return columns == 0 || rows == 0 ? 0 : rows * (1 + (columns * bitsPerPixel + 7) / 8);
    };
    if (!interlaced) {
        return rowsOf(width, height);
    }
    // Adam7: first column and row of each pass, and the steps between them.
    static constexpr unsigned kPass[7][4] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                             {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
    std::size_t total = 0;
    for (const auto& pass : kPass) {
        // Rounds up, since a last partial step still holds a column. In the second pass (first
        // column 4, step 8) a width of 5 gives (5 - 4 + 7) / 8 = 1. A width of 4 gives 0, and the
        // comparison keeps the unsigned subtraction from wrapping.
        const std::size_t columns = width > pass[0] ? (width - pass[0] + pass[1] - 1) / pass[1] : 0;
        const std::size_t rows = height > pass[2] ? (height - pass[2] + pass[3] - 1) / pass[3] : 0;
        total += rowsOf(columns, rows);
    }
    return total;
}

// The file's chunks, walked before the decoder sees a byte: every chunk whole and with its checksum,
// a declared image within maxSide each way, no chunk but image data over kMaxChunkBytes, at most
// kMaxAncillaryChunks ancillary chunks, and image data that inflates to exactly the declared rows (an
// inflation is cut off at the first byte past the last row) and ends with their checksum. The decoder then
// works within the bounds of the declared image.
bool WithinLimits(std::string_view file, std::uint32_t maxSide, std::string& error) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    if (file.size() < kSignature.size() || std::memcmp(bytes, kSignature.data(), kSignature.size()) != 0) {
        return Refuse(error, "not a PNG file");
    }
    std::size_t at = kSignature.size();
    std::uint32_t ancillary = 0;
    std::size_t expected = 0;
    std::string imageData;
    bool header = false;
    // Twelve bytes frame even an empty chunk: length, type and checksum, four each.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = BigEndian(bytes + at);
        const std::string_view type(file.data() + at + 4, 4);
        // The loop condition guarantees that this subtraction cannot wrap, whereas adding a huge
        // length to the offset could.
        if (length > file.size() - at - 12) {
            return Refuse(error, "chunk " + std::string(type) + " runs past the end of the file");
        }
        // The checksum covers the type and the data but not the length, and is stored right behind
        // the data.
        if (Crc32(file.substr(at + 4, 4 + std::size_t{length})) != BigEndian(bytes + at + 8 + length)) {
            return Refuse(error, "chunk " + std::string(type) + " fails its checksum");
        }
        if (!header) {
            if (type != "IHDR" || length != 13) {
                return Refuse(error, "the header chunk is missing");
            }
            const std::uint32_t width = BigEndian(bytes + at + 8);
            const std::uint32_t height = BigEndian(bytes + at + 12);
            if (width == 0 || height == 0 || width > maxSide || height > maxSide) {
                return Refuse(error, "image of " + std::to_string(width) + "x" + std::to_string(height) +
                                         " pixels (at most " + std::to_string(maxSide) + " each way)");
            }
            // The chunk's data starts at offset 8, which puts the depth at 16, the colour type at
            // 17 and the interlace flag at 20.
            expected = ImageDataBytes(width, height, bytes[at + 17], bytes[at + 16], bytes[at + 20] != 0);
            header = true;
        } else if (type == "IEND") {
            if (imageData.empty() || expected == 0) {
                return Refuse(error, "no image data");
            }
            // The spare byte exposes a stream that is too long: one extra byte makes the count
            // differ from the expected one, and more than that makes the inflater fail.
            std::string rows(expected + 1, '\0');
            const int inflated =
                stbi_zlib_decode_buffer(rows.data(), static_cast<int>(rows.size()), imageData.data(),
                                        static_cast<int>(imageData.size()));
            if (inflated < 0 || static_cast<std::size_t>(inflated) != expected) {
                return Refuse(error, "the image data does not inflate to the image's rows");
            }
            // The stream's own checksum closes the image data: nothing may follow it.
            rows.resize(expected);
            // The spare byte is dropped first, as the checksum covers the rows alone. The size
            // test keeps the pointer to the last four bytes in range.
            if (imageData.size() < 4 || BigEndian(reinterpret_cast<const unsigned char*>(
                                            imageData.data() + imageData.size() - 4)) != Adler32(rows)) {
                return Refuse(error, "the image data fails its checksum or goes on past its end");
            }
            return true;
        } else if (type == "IDAT") {
            // The image data is one compressed stream that may be split over several chunks, so
            // the pieces are joined in file order before inflating.
            imageData.append(file.substr(at + 8, length));
        } else if (length > PngCodec::kMaxChunkBytes) {
            return Refuse(error, "chunk " + std::string(type) + " of " + std::to_string(length) + " bytes");
        }
        // A lower-case first letter marks an ancillary chunk.
        if ((type[0] & 0x20) != 0 && ++ancillary > PngCodec::kMaxAncillaryChunks) {
            return Refuse(error,
                          "more than " + std::to_string(PngCodec::kMaxAncillaryChunks) + " ancillary chunks");
        }
        at += 12 + length;
    }
    // Reached when too few bytes remain for another chunk and no end chunk was met, as with a bare
    // signature.
    return Refuse(error, "the file is truncated");
}

// The encoder's output callback; the context is the string that Encode passes in.
void AppendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

// The side limit is the lower of the caller's and the codec's own. The error text is written only
// on failure.
bool PngCodec::Decode(std::string_view bytes, std::uint32_t maxSide, RowSink& sink, std::string& error) {
    if (!WithinLimits(bytes, std::min(maxSide, kMaxAtlasSide), error)) {
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds. The deleter frees the pixels on each way
    // out.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &width, &height, &channels, 4),
        stbi_image_free);
    if (pixels == nullptr) {
        return Refuse(error, stbi_failure_reason());
    }
    // The decoder gives the whole image at once, so it goes to the sink as one band.
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    // Rows is called only if Start accepts the size. The pixels are freed when this method
    // returns, so the sink must not keep the pointer.
    if (!sink.Start(w, h) || !sink.Rows(0, h, pixels.get())) {
        return Refuse(error, "the image was not taken");
    }
    return true;
}

std::optional<std::string> PngCodec::Encode(const RgbaImage& image) {
    // The encoder trusts the given size, so a mismatch would make it read past the pixels; a 2x3
    // image needs exactly 24 bytes.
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
