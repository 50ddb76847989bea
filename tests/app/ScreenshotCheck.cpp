// Checks a screenshot of the running game: it decodes, it has the expected size, and it shows
// something (many distinct colours, not one blank fill). Exit status 0 when all hold.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "engine/platform/PngCodec.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: screenshot_check FILE WIDTH HEIGHT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto image = engine::PngCodec::Decode(bytes.str());
    if (!in || !image) {
        std::cerr << "screenshot_check: " << argv[1] << " is not a readable PNG\n";
        return 1;
    }
    const auto width = static_cast<std::uint32_t>(std::atoi(argv[2]));
    const auto height = static_cast<std::uint32_t>(std::atoi(argv[3]));
    if (image->width != width || image->height != height) {
        std::cerr << "screenshot_check: " << image->width << "x" << image->height << ", expected " << width
                  << "x" << height << "\n";
        return 1;
    }
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image->pixels.size(); i += 4) {
        colours.insert(static_cast<std::uint32_t>(image->pixels[i]) << 16 |
                       static_cast<std::uint32_t>(image->pixels[i + 1]) << 8 | image->pixels[i + 2]);
    }
    constexpr std::size_t kAtLeast = 64;
    if (colours.size() < kAtLeast) {
        std::cerr << "screenshot_check: only " << colours.size() << " colours: the frame is (nearly) blank\n";
        return 1;
    }
    std::cout << "screenshot_check: " << width << "x" << height << ", " << colours.size() << " colours\n";
    return 0;
}
