#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace bake {

inline constexpr int kSampleRate = 44100;

// The shape of a sound file as its header states it.
struct WavInfo {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::size_t frames = 0;
};

// 16-bit PCM mono files at kSampleRate: written from float samples in [-1, 1], and their headers read
// back for checking.
class WavFile {
  public:
    static void Write(const std::filesystem::path& file, const std::vector<float>& samples);
    // Reads and validates the RIFF header and chunk sizes; throws std::runtime_error saying what is wrong.
    static WavInfo ReadHeader(const std::filesystem::path& file);
};

}  // namespace bake
