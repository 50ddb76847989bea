/*
 * Turns the raw 64-bit output of a Mersenne Twister into bounded numbers and identifiers. Below is
 * the base of both Range overloads, while NewGuid takes raw words directly. The sequence depends
 * on the seed and on the number of draws so far, so adding or dropping a draw shifts every later
 * result of that stream.
 */
#include "engine/base/Random.h"

#include <array>

namespace engine {
namespace {

// The cosmetic stream's seed: derived from the run's seed, yet a different sequence from the game's.
std::uint64_t CosmeticSeed(std::uint64_t seed) {
    return seed ^ 0x9E3779B97F4A7C15ULL;
}

}  // namespace

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::Seed(std::uint64_t seed) {
    engine_.seed(seed);
}

std::uint64_t Random::Next64() {
    return engine_();
}

// Lemire-style rejection keeps the draw unbiased for every bound.
std::uint64_t Random::Below(std::uint64_t bound) {
    // The largest usable multiple of bound; values from it up are redrawn, as they would favour
    // small remainders. For bound 10 that is the top six values. The bound must not be 0.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t value = Next64();
    while (value >= limit) {
        value = Next64();
    }
    return value % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range uses no draw, whereas the float overload draws even when min equals max.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first, since the span of two ints can exceed an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float min, float max) {
    // 24 random bits over 2^24 gives every float step of [0, 1] including 1 itself.
    constexpr std::uint64_t kSteps = 1u << 24;
    const float unit = static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
    return min + (max - min) * unit;
}

std::string Random::NewGuid() {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        // Each identifier uses two draws. Shifting takes the low byte first whatever the machine's
        // byte order.
        std::uint64_t word = Next64();
        for (std::size_t j = 0; j < 8; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 1
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

Random& Random::Cosmetic() {
    // Derived as in SeedStreams, so seeding with kStartSeed gives the same sequence as not seeding
    // at all.
    static Random cosmetic(CosmeticSeed(kStartSeed));
    return cosmetic;
}

void Random::SeedStreams(std::uint64_t seed) {
    Shared().Seed(seed);
    Cosmetic().Seed(CosmeticSeed(seed));
}

}  // namespace engine
