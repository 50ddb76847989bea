#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The samples of a WAV file: 8- or 16-bit PCM, mono or stereo, as OpenAL takes them.
struct WavClip {
    int channels = 0;
    int bitsPerSample = 0;
    int sampleRate = 0;
    std::string samples;

    // Nothing, with a log line naming the file, for anything but such a file.
    static std::optional<WavClip> Parse(std::string_view bytes, const std::string& name);
};

}  // namespace engine
