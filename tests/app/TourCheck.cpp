// Checks the pictures of a review tour: each expected picture is in the folder and no other, each is a
// readable PNG of the expected size, and none is blank (a picture of the game shows many colours; a
// blank or failed frame shows one or a few). Exit status 0 when all hold.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "engine/platform/PngCodec.h"

namespace {

// Fewer distinct colours than this is a blank picture.
constexpr std::size_t kFewestColours = 64;

bool CheckPicture(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Screens are larger than the pictures the game downloads; no screen is larger than an atlas.
    const auto image =
        in ? engine::PngCodec::Decode(bytes.str(), engine::PngCodec::kMaxAtlasSide) : std::nullopt;
    if (!image) {
        std::cerr << "tour_check: " << file << " is missing or not a readable PNG\n";
        return false;
    }
    if (image->width != width || image->height != height) {
        std::cerr << "tour_check: " << file << " is " << image->width << "x" << image->height << ", expected "
                  << width << "x" << height << "\n";
        return false;
    }
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image->pixels.size() && colours.size() < kFewestColours; i += 4) {
        colours.insert(static_cast<std::uint32_t>(image->pixels[i]) << 16 | image->pixels[i + 1] << 8 |
                       image->pixels[i + 2]);
    }
    if (colours.size() < kFewestColours) {
        std::cerr << "tour_check: " << file << " is blank (" << colours.size() << " colours)\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: tour_check DIR WIDTH HEIGHT NAME...   (NAME without .png)\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const auto width = static_cast<std::uint32_t>(std::atoi(argv[2]));
    const auto height = static_cast<std::uint32_t>(std::atoi(argv[3]));
    std::set<std::string> expected;
    bool ok = true;
    for (int i = 4; i < argc; ++i) {
        expected.insert(std::string(argv[i]) + ".png");
        ok = CheckPicture(folder / (std::string(argv[i]) + ".png"), width, height) && ok;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!expected.contains(entry.path().filename().string())) {
            std::cerr << "tour_check: " << entry.path() << " is not an expected picture\n";
            ok = false;
        }
    }
    std::cout << "tour_check: " << expected.size() << " pictures at " << width << "x" << height
              << (ok ? " are fine\n" : " have problems\n");
    return ok ? 0 : 1;
}
