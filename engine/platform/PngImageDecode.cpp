// The decodes into one whole image, on whichever row decoder the build has (libpng on the desktop, the
// header-only decoder in the browser).
#include <cstring>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"

namespace engine {

std::optional<RgbaImage> PngCodec::Decode(std::string_view bytes, std::uint32_t maxSide) {
    std::string error;
    std::optional<RgbaImage> image = Decode(bytes, maxSide, error);
    if (!image) {
        Log::Warning("PNG refused: " + error);
    }
    return image;
}

std::optional<RgbaImage> PngCodec::Decode(std::string_view bytes, std::uint32_t maxSide, std::string& error) {
    // Copies each band into the one image.
    class ImageSink final : public RowSink {
      public:
        RgbaImage image;

        bool Start(std::uint32_t width, std::uint32_t height) override {
            image = {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
            return true;
        }
        bool Rows(std::uint32_t first, std::uint32_t count, const std::uint8_t* pixels) override {
            const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
            std::memcpy(image.pixels.data() + first * rowBytes, pixels, count * rowBytes);
            return true;
        }
    };
    ImageSink sink;
    if (!Decode(bytes, maxSide, sink, error)) {
        return std::nullopt;
    }
    return std::move(sink.image);
}

}  // namespace engine
