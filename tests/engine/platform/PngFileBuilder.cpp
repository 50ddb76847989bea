/*
 * Builds PNG bytes in memory, well formed or deliberately broken, for tests. An image passes
 * through Scanlines, which lays out its rows, then ZlibStream, which compresses them, then
 * ImageData, which cuts the result into chunks. The chunk methods all end in ChunkDeclaring, which
 * appends to the builder's one byte string, so chunks land in call order. End closes a copy, so a
 * builder can still be extended afterwards.
 */
#include "tests/engine/platform/PngFileBuilder.h"

#include <zlib.h>

namespace {

// Most significant byte first, as PNG and the zlib trailer want it: 258 becomes 00 00 01 02, four
// characters even where they are zero.
std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::uint32_t Crc(std::string_view type, std::string_view data) {
    // The second call continues from the first result, giving the checksum of type and data
    // joined. The length field stays out of it, as PNG requires, so a false length leaves the
    // checksum right.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), static_cast<uInt>(type.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    return static_cast<std::uint32_t>(crc);
}

// Everything deflate makes of input under the flush mode.
std::string Deflate(z_stream& stream, std::string_view input, int flush) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    char buffer[64 * 1024];
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        // A completely filled buffer may mean that more output is waiting, so deflate is called
        // again with the same flush mode until it leaves room.
        deflate(&stream, flush);
        output.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
    return output;
}

uLong Adler(std::string_view data) {
    return adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()),
                   static_cast<uInt>(data.size()));
}

// Where the pixels of each Adam7 pass lie: first column and row, then the steps between them.
struct Pass {
    std::uint32_t column;
    std::uint32_t row;
    std::uint32_t columnStep;
    std::uint32_t rowStep;
};
constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

void AppendPass(const engine::RgbaImage& image, const Pass& pass, std::string& out) {
    // Without this, an empty pass would still emit filter bytes: in an image 3 pixels wide, the
    // second pass starts at column 4 and has no pixels.
    if (pass.column >= image.width || pass.row >= image.height) {
        return;
    }
    for (std::uint32_t y = pass.row; y < image.height; y += pass.rowStep) {
        out += '\0';
        for (std::uint32_t x = pass.column; x < image.width; x += pass.columnStep) {
            const auto* pixel = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
            out.append(reinterpret_cast<const char*>(pixel), 4);
        }
    }
}

}  // namespace

PngFileBuilder::PngFileBuilder(std::uint32_t width, std::uint32_t height, bool interlaced)
    : bytes_("\x89PNG\r\n\x1a\n") {
    // Bit depth, colour type, compression, filter and interlace method: with the two sizes, the 13
    // bytes of an IHDR. The explicit length below keeps the zeros.
    const char rgba8[] = {8, 6, 0, 0, static_cast<char>(interlaced ? 1 : 0)};
    Chunk("IHDR", BigEndian(width) + BigEndian(height) + std::string(rgba8, sizeof rgba8));
}

PngFileBuilder& PngFileBuilder::Chunk(std::string_view type, std::string_view data) {
    ChunkDeclaring(type, static_cast<std::uint32_t>(data.size()), data);
    return *this;
}

PngFileBuilder& PngFileBuilder::ChunkWithBadCrc(std::string_view type, std::string_view data) {
    Chunk(type, data);
    // The last byte belongs to the checksum just appended, so flipping one bit there makes it
    // wrong for certain and leaves type, length and data alone.
    bytes_.back() = static_cast<char>(bytes_.back() ^ 0x01);
    return *this;
}

PngFileBuilder& PngFileBuilder::ChunkDeclaring(std::string_view type, std::uint32_t declaredLength,
                                               std::string_view data) {
    bytes_ += BigEndian(declaredLength);
    bytes_ += type;
    bytes_ += data;
    bytes_ += BigEndian(Crc(type, data));
    return *this;
}

PngFileBuilder& PngFileBuilder::ImageData(std::string_view zlibStream) {
    constexpr std::size_t kChunkBytes = 64 * 1024;
    // A stream of 150000 bytes gives chunks of 65536, 65536 and 18928, as substr stops at the end.
    // An empty stream adds no chunk.
    for (std::size_t offset = 0; offset < zlibStream.size(); offset += kChunkBytes) {
        Chunk("IDAT", zlibStream.substr(offset, kChunkBytes));
    }
    return *this;
}

std::string PngFileBuilder::End() const {
    return PngFileBuilder(*this).Chunk("IEND", "").bytes_;
}

std::string Scanlines(const engine::RgbaImage& image, bool interlaced) {
    std::string out;
    if (!interlaced) {
        AppendPass(image, {0, 0, 1, 1}, out);
        return out;
    }
    for (const Pass& pass : kAdam7) {
        AppendPass(image, pass, out);
    }
    return out;
}

std::string ZlibStream(std::string_view head, std::size_t zeroMiB) {
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    // The flush ends on a byte boundary without a final block, so more blocks can be appended as
    // plain bytes.
    std::string out = Deflate(stream, head, Z_FULL_FLUSH);
    uLong adler = Adler(head);
    if (zeroMiB > 0) {
        // A full flush leaves nothing for later blocks to refer back to, so the block stands alone.
        const std::string zeros(std::size_t{1} << 20, '\0');
        const std::string block = Deflate(stream, zeros, Z_FULL_FLUSH);
        const uLong zerosAdler = Adler(zeros);
        for (std::size_t i = 0; i < zeroMiB; ++i) {
            out += block;
            // Combining two checksums needs only the length of the second part, so the repeated
            // zeros are never read again.
            adler = adler32_combine(adler, zerosAdler, static_cast<z_off_t>(zeros.size()));
        }
    }
    deflateEnd(&stream);
    // The last block: final, fixed codes, nothing but the end code.
    out += std::string("\x03\x00", 2);
    return out + BigEndian(static_cast<std::uint32_t>(adler));
}
