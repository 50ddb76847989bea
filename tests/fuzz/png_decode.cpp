// PNG decoding: no crash; a decoded image's pixel count matches its size; encode(decode(x)) decodes to
// the same image.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"
#include "tests/fuzz/FuzzProperty.h"

// Feeds the fuzzer's bytes to the PNG decoder and stops at once when they are refused, since a
// refusal is an acceptable outcome. An accepted image has its sides checked, then the length of
// its pixel buffer, and then goes through the encoder and the decoder once more.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::CaptureLog quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::RgbaImage> image = engine::PngCodec::Decode(bytes);
    if (!image) {
        return 0;
    }
    RequireProperty(image->width >= 1 && image->height >= 1 && image->width <= engine::PngCodec::kMaxSide &&
                        image->height <= engine::PngCodec::kMaxSide,
                    "a decoded image is within the limits");
    // Widening the first factor makes the whole product std::size_t; a 2 by 3 image must hold 24
    // bytes.
    RequireProperty(image->pixels.size() == std::size_t{image->width} * image->height * 4,
                    "four bytes for each pixel");
    const std::optional<std::string> encoded = engine::PngCodec::Encode(*image);
    RequireProperty(encoded.has_value(), "a decoded image encodes");
    // Sizes and pixels are compared, not the PNG bytes, because one image can have many valid
    // encodings.
    const std::optional<engine::RgbaImage> again = engine::PngCodec::Decode(*encoded);
    RequireProperty(again && again->width == image->width && again->height == image->height &&
                        again->pixels == image->pixels,
                    "the encoded image decodes to the same image");
    return 0;
}
