#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A decoded image: rows from the top, four bytes per pixel (red, green, blue, alpha), not
// premultiplied. The backends turn one into a texture.
struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};

}  // namespace engine
