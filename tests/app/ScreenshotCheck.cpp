// Checks a screenshot of the running game against a reference picture: both decode, they have the
// expected size, and they differ in few pixels. A pixel differs when one of its channels is off by more
// than kChannelSlack; the run fails when more than kMostDifferingShare of the pixels differ. The slack
// absorbs rounding in the renderer; a real change of the drawing (a moved, recoloured, missing or added
// element) changes far more pixels than the share allows. Exit status 0 when all hold.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "engine/platform/PngCodec.h"

namespace {

constexpr int kChannelSlack = 8;
constexpr double kMostDifferingShare = 0.002;

std::optional<engine::RgbaImage> Load(const char* file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto image = in ? engine::PngCodec::Decode(bytes.str()) : std::nullopt;
    if (!image) {
        std::cerr << "screenshot_check: " << file << " is not a readable PNG\n";
    }
    return image;
}

std::size_t DifferingPixels(const engine::RgbaImage& a, const engine::RgbaImage& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            if (std::abs(a.pixels[i + channel] - b.pixels[i + channel]) > kChannelSlack) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: screenshot_check FILE WIDTH HEIGHT REFERENCE\n";
        return 2;
    }
    const auto shot = Load(argv[1]);
    const auto reference = Load(argv[4]);
    if (!shot || !reference) {
        return 1;
    }
    const auto width = static_cast<std::uint32_t>(std::atoi(argv[2]));
    const auto height = static_cast<std::uint32_t>(std::atoi(argv[3]));
    for (const engine::RgbaImage* image : {&*shot, &*reference}) {
        if (image->width != width || image->height != height) {
            std::cerr << "screenshot_check: " << image->width << "x" << image->height << ", expected "
                      << width << "x" << height << "\n";
            return 1;
        }
    }
    const std::size_t differing = DifferingPixels(*shot, *reference);
    const std::size_t allowed = static_cast<std::size_t>(kMostDifferingShare * width * height);
    std::cout << "screenshot_check: " << width << "x" << height << ", " << differing
              << " pixels differ from the reference (at most " << allowed << " may)\n";
    return differing <= allowed ? 0 : 1;
}
