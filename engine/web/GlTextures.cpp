/*
 * Turns atlas files and decoded pictures into WebGL textures and describes parts of them as
 * TextureRegion values. RegionTexture goes through Load, which keeps one texture per atlas in
 * textures_. ImageTexture makes a new texture on each call and leaves its release to
 * DestroyTexture. Both paths upload through MakeTexture, and a current WebGL context is needed
 * throughout, destruction included.
 */
#include "engine/web/GlTextures.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PngCodec.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/PictureStore.h"

namespace engine {
namespace {

// The largest atlas file read; the baked atlases are far smaller.
constexpr std::size_t kMostAtlasBytes = 64u << 20;

}  // namespace

GlTextures::~GlTextures() {
    for (auto& [name, texture] : textures_) {
        if (texture) {
            glDeleteTextures(1, &texture->name);
        }
    }
    // Done here because a virtual call made from the base destructor can no longer reach this
    // class's DestroyTexture.
    ForgetPictures();
}

// The returned pointer leads into the map, whose entries stay in place as other atlases are added.
const GlTextures::Texture* GlTextures::Load(const std::string& atlas) {
    auto found = textures_.find(atlas);
    if (found != textures_.end()) {
        return found->second ? &*found->second : nullptr;
    }
    // The empty entry goes in before any work, so each early return leaves the failure recorded
    // and a second request never reads the file again.
    std::optional<Texture>& slot = textures_[atlas];
    const std::string path = catalog_.ImagePathOf(atlas);
    const std::optional<std::string> bytes = AtomicFile::Read(path, kMostAtlasBytes);
    const auto decoded = bytes ? PngCodec::Decode(*bytes, PngCodec::kMaxAtlasSide) : std::nullopt;
    if (!decoded) {
        ReportOnce("atlas image " + path + " cannot be read");
        return nullptr;
    }
    slot = MakeTexture(*decoded, "atlas \"" + atlas + "\"");
    return slot ? &*slot : nullptr;
}

// Leaves the new texture bound to GL_TEXTURE_2D, so a caller that relies on an earlier binding
// must bind again.
std::optional<GlTextures::Texture> GlTextures::MakeTexture(const RgbaImage& image, const std::string& what) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // WebGL 1 samples a texture of any size once it neither repeats nor mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // RGBA rows are multiples of four bytes (a width of 3 gives 12), so the default unpack
    // alignment expects no padding.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(image.width),
                 static_cast<GLsizei>(image.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        ReportOnce(what + " cannot become a texture (WebGL error " + std::to_string(error) + ")");
        glDeleteTextures(1, &name);
        return std::nullopt;
    }
    return Texture{name, static_cast<int>(image.width), static_cast<int>(image.height)};
}

std::optional<TextureRegion> GlTextures::ImageTexture(const RgbaImage& image, const std::string& what) {
    const std::optional<Texture> made = MakeTexture(image, what);
    if (!made) {
        return std::nullopt;
    }
    return TextureRegion{HandleOf(made->name), 0, 0, made->width, made->height, made->width, made->height};
}

void GlTextures::DestroyTexture(TextureHandle texture) {
    const GLuint name = GlTextureOf(texture);
    glDeleteTextures(1, &name);
}

// Regions of one atlas share its texture and differ only in their rectangle.
std::optional<TextureRegion> GlTextures::RegionTexture(const std::string& atlas, const std::string&,
                                                       const AtlasRegion& entry) {
    const Texture* texture = Load(atlas);
    if (texture == nullptr) {
        return std::nullopt;
    }
    return TextureRegion{HandleOf(texture->name), entry.x,        entry.y, entry.width, entry.height,
                         texture->width,          texture->height};
}

}  // namespace engine
