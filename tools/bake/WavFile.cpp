/*
 * Builds a mono 16-bit WAV file in memory and writes it out, and reads a file back to check its
 * structure. The Put helpers append integers lowest byte first and the Get helpers undo that, so
 * neither side depends on the machine's byte order. Write puts a fixed 44-byte header before the
 * samples, while ReadHeader walks the chunks in turn and so tolerates extra ones ahead of the
 * data.
 */
#include "tools/bake/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace bake {

namespace {

// The value 44100 is 0xAC44 and is appended as the bytes 44 AC 00 00.
void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void PutU16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

std::uint32_t GetU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        // The cast matters where char is signed: a byte such as 0xAC would otherwise widen to a
        // negative number and set all the upper bits.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::uint16_t GetU16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

}  // namespace

void WavFile::Write(const std::filesystem::path& file, const std::vector<float>& samples) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size excludes its own 8-byte chunk header: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36. With 100 samples it is 236 in a file of 244
    // bytes, the relation ReadHeader tests.
    PutU32(out, 36 + dataSize);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, 1);
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataSize);
    for (const float sample : samples) {
        // Clamping comes first so the result fits 16 bits; 0.5 scales to 16383.5 and rounds to
        // 16384, and -1 gives -32767.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    std::ofstream stream(file, std::ios::binary);
    stream << out;
    if (!stream) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

WavInfo WavFile::ReadHeader(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("cannot open");
    }
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        throw std::runtime_error("not a RIFF WAVE file");
    }
    if (GetU32(bytes, 4) + 8 != bytes.size()) {
        throw std::runtime_error("RIFF size does not match the file size");
    }
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = GetU32(bytes, at + 4);
        if (at + 8 + size > bytes.size()) {
            throw std::runtime_error("chunk '" + id + "' runs past the end of the file");
        }
        // The 16-byte minimum, with the bounds check above, keeps the reads up to at + 23 inside
        // the chunk. A shorter format chunk is passed over, so a later data chunk is refused.
        if (id == "fmt " && size >= 16) {
            info.format = GetU16(bytes, at + 8);
            info.channels = GetU16(bytes, at + 10);
            info.sampleRate = static_cast<int>(GetU32(bytes, at + 12));
            info.bitsPerSample = GetU16(bytes, at + 22);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                throw std::runtime_error("data chunk before the format chunk");
            }
            if (info.format != 1 || info.bitsPerSample != 16 || info.channels < 1) {
                throw std::runtime_error("not 16-bit PCM");
            }
            info.frames = size / (2 * static_cast<std::size_t>(info.channels));
            return info;
        }
        // Chunks start at even offsets, and the padding byte is not part of the stated size: size
        // 5 advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size % 2);
    }
    throw std::runtime_error("no data chunk");
}

}  // namespace bake
