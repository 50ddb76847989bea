#include "engine/sdl/AtlasTextures.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/PictureStore.h"

namespace engine {

AtlasTextures::AtlasTextures(SDL_Renderer* renderer, const AtlasCatalog& catalog)
    : renderer_(renderer), catalog_(catalog) {}

AtlasTextures::~AtlasTextures() {
    for (auto& [name, texture] : textures_) {
        if (texture) {
            SDL_DestroyTexture(texture->texture);
        }
    }
    for (auto& [name, picture] : pictures_) {
        SDL_DestroyTexture(picture.region.texture);
    }
}

void AtlasTextures::ReportOnce(const std::string& what) {
    if (reported_.insert(what).second) {
        Log::Warning(what);
    }
}

const AtlasTextures::Texture* AtlasTextures::Load(const std::string& atlas) {
    auto found = textures_.find(atlas);
    if (found != textures_.end()) {
        return found->second ? &*found->second : nullptr;
    }
    std::optional<Texture>& slot = textures_[atlas];
    const auto image = catalog_.ImageOf(atlas);
    if (!image) {
        ReportOnce("atlas \"" + atlas + "\" is not among the assets; its pictures are drawn as plain quads");
        return nullptr;
    }
    const std::string path = catalog_.folder() + "/atlases/" + *image;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto decoded = in ? PngCodec::Decode(bytes.str(), PngCodec::kMaxAtlasSide) : std::nullopt;
    if (!decoded) {
        ReportOnce("atlas image " + path + " cannot be read");
        return nullptr;
    }
    slot = MakeTexture(*decoded, "atlas \"" + atlas + "\"");
    return slot ? &*slot : nullptr;
}

std::optional<AtlasTextures::Texture> AtlasTextures::MakeTexture(const RgbaImage& image,
                                                                 const std::string& what) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             static_cast<int>(image.width), static_cast<int>(image.height));
    if (texture == nullptr ||
        SDL_UpdateTexture(texture, nullptr, image.pixels.data(), static_cast<int>(image.width) * 4) != 0) {
        ReportOnce(what + " cannot become a texture: " + SDL_GetError());
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture{texture, static_cast<int>(image.width), static_cast<int>(image.height)};
}

const TextureRegion* AtlasTextures::FindPicture(const std::string& name, const PictureStore* store) {
    const PictureStore::Picture* picture = store != nullptr ? store->Find(name) : nullptr;
    if (picture == nullptr) {
        return nullptr;
    }
    auto found = pictures_.find(name);
    if (found == pictures_.end() || found->second.version != picture->version) {
        if (found != pictures_.end()) {
            SDL_DestroyTexture(found->second.region.texture);
            pictures_.erase(found);
        }
        const std::optional<Texture> made = MakeTexture(picture->image, "picture \"" + name + "\"");
        if (!made) {
            return nullptr;
        }
        found = pictures_
                    .emplace(name, PictureTexture{TextureRegion{made->texture, 0, 0, made->width,
                                                                made->height, made->width, made->height},
                                                  picture->version})
                    .first;
    }
    return &found->second.region;
}

const TextureRegion* AtlasTextures::Find(InternedName atlas, InternedName region) {
    const std::uint64_t key = (std::uint64_t{atlas.id()} << 32) | region.id();
    if (auto found = regions_.find(key); found != regions_.end()) {
        return found->second ? &*found->second : nullptr;
    }
    const Texture* texture = Load(atlas.str());
    if (texture == nullptr) {
        return nullptr;
    }
    std::optional<TextureRegion>& slot = regions_[key];
    const AtlasRegion* entry = catalog_.Find(atlas.str(), region.str());
    if (entry == nullptr) {
        ReportOnce("atlas \"" + atlas.str() + "\" has no region \"" + region.str() + "\"");
        return nullptr;
    }
    slot = TextureRegion{texture->texture, entry->x,       entry->y,       entry->width,
                         entry->height,    texture->width, texture->height};
    return &*slot;
}

const TextureRegion* AtlasTextures::FindAnywhere(InternedName region) {
    auto found = anywhere_.find(region.id());
    if (found == anywhere_.end()) {
        const auto atlas = catalog_.AtlasHolding(region.str());
        if (!atlas) {
            ReportOnce("no atlas has a region \"" + region.str() + "\"");
        }
        found = anywhere_.emplace(region.id(), InternedName(atlas.value_or(""))).first;
    }
    return found->second.empty() ? nullptr : Find(found->second, region);
}

}  // namespace engine
