#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace engine {

// A uniform random source. The game draws from two process-wide streams so that a run started with the
// same seed replays exactly: Shared() for every draw that changes a rule or a timing, Cosmetic() for
// draws that only change how a frame looks (a line's jitter, a shake), so that a change of the drawing
// never shifts the rules' draws. The distributions are written out here rather than taken from the
// standard library, whose distributions differ between implementations.
class Random {
  public:
    // The seed of both process-wide streams until the command line seeds them.
    static constexpr std::uint64_t kStartSeed = 1;

    explicit Random(std::uint64_t seed = kStartSeed);

    void Seed(std::uint64_t seed);

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A real number in [min, max], both ends included.
    float Range(float min, float max);
    // A new random unique identifier: 36 characters, lower-case hexadecimal in groups 8-4-4-4-12.
    std::string NewGuid();

    // The process-wide streams, seeded together from the command line at start.
    static Random& Shared();
    static Random& Cosmetic();
    static void SeedStreams(std::uint64_t seed);

  private:
    std::uint64_t Next64();
    std::uint64_t Below(std::uint64_t bound);

    std::mt19937_64 engine_;
};

}  // namespace engine
