/*
 * Reads a WAV file held in memory by walking its chunks until the samples are found. The format
 * chunk must come before the data chunk, whose bytes are copied out as they stand; other chunks
 * are skipped. Any refusal is logged and yields nothing.
 */
#include "engine/web/WavClip.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

// Starts from the last, most significant byte: 44 AC 00 00 in hexadecimal gives 0xAC44, or 44100.
// The caller checks that the bytes exist, and size is at most 4.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::nullopt_t Refuse(const std::string& name, const std::string& why) {
    Log::Warning("sound " + name + " cannot be played: " + why);
    return std::nullopt;
}

}  // namespace

std::optional<WavClip> WavClip::Parse(std::string_view bytes, const std::string& name) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return Refuse(name, "not a WAV file");
    }
    WavClip clip;
    bool formatSeen = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t length = LittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because the loop guarantees body <=
        // bytes.size(); adding a huge length to body could.
        if (length > bytes.size() - body) {
            return Refuse(name, "chunk \"" + std::string(id) + "\" runs past the end of the file");
        }
        if (id == "fmt ") {
            // Sixteen bytes reach just past the bits per sample, the last field read; format tag 1
            // is PCM.
            if (length < 16 || LittleEndian(bytes, body, 2) != 1) {
                return Refuse(name, "not PCM samples");
            }
            clip.channels = static_cast<int>(LittleEndian(bytes, body + 2, 2));
            clip.sampleRate = static_cast<int>(LittleEndian(bytes, body + 4, 4));
            clip.bitsPerSample = static_cast<int>(LittleEndian(bytes, body + 14, 2));
            formatSeen = true;
        } else if (id == "data") {
            if (!formatSeen) {
                return Refuse(name, "samples before their format");
            }
            if ((clip.channels != 1 && clip.channels != 2) ||
                (clip.bitsPerSample != 8 && clip.bitsPerSample != 16) || clip.sampleRate <= 0) {
                return Refuse(name, std::to_string(clip.channels) + " channels of " +
                                        std::to_string(clip.bitsPerSample) + "-bit samples");
            }
            clip.samples.assign(bytes.substr(body, length));
            return clip;
        }
        // A chunk at 36 with length 5 has its body at 44 and the next chunk at 50.
        at = body + length + (length & 1);  // chunks are padded to an even length
    }
    return Refuse(name, "no samples");
}

}  // namespace engine
