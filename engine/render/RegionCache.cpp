/*
 * Looks up atlas regions and stored pictures, asking the backend for a texture only when no kept
 * answer fits. Find keeps its answers by atlas and region, FindAnywhere first settles which atlas
 * holds a region and then goes through Find, and FindPicture compares versions to notice a
 * replaced picture.
 */
#include "engine/render/RegionCache.h"

#include "engine/base/Log.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/PictureStore.h"

namespace engine {

void RegionCache::ReportOnce(const std::string& what) {
    if (reported_.insert(what).second) {
        Log::Warning(what);
    }
}

const TextureRegion* RegionCache::Find(InternedName atlas, InternedName region) {
    const std::uint64_t key = RegionKey(atlas, region);
    if (auto found = regions_.find(key); found != regions_.end()) {
        return found->second ? &*found->second : nullptr;
    }
    // Tested before a slot is made, so an unknown atlas leaves nothing in regions_ and the catalog
    // is asked again next time.
    if (!catalog_.ImageOf(atlas.str())) {
        ReportOnce("atlas \"" + atlas.str() +
                   "\" is not among the assets; its pictures are drawn as plain quads");
        return nullptr;
    }
    // The empty slot is stored first, so both early return and refusal by the backend are
    // remembered as nothing. References into an unordered_map survive rehashing, so pointers
    // handed out earlier stay good as the cache grows.
    std::optional<TextureRegion>& slot = regions_[key];
    const AtlasRegion* entry = catalog_.Find(atlas.str(), region.str());
    if (entry == nullptr) {
        ReportOnce("atlas \"" + atlas.str() + "\" has no region \"" + region.str() + "\"");
        return nullptr;
    }
    slot = RegionTexture(atlas.str(), region.str(), *entry);
    return slot ? &*slot : nullptr;
}

const TextureRegion* RegionCache::FindAnywhere(InternedName region) {
    auto found = anywhere_.find(region.id());
    if (found == anywhere_.end()) {
        const auto atlas = catalog_.AtlasHolding(region.str());
        if (!atlas) {
            ReportOnce("no atlas has a region \"" + region.str() + "\"");
        }
        // A miss is stored too, as an empty name, so the atlases are searched once for each
        // region.
        found = anywhere_.emplace(region.id(), InternedName(atlas.value_or(""))).first;
    }
    return found->second.empty() ? nullptr : Find(found->second, region);
}

void RegionCache::ForgetPictures() {
    for (const auto& [name, picture] : pictures_) {
        DestroyTexture(picture.region.texture);
    }
    pictures_.clear();
}

const TextureRegion* RegionCache::FindPicture(const std::string& name, const PictureStore* store) {
    const PictureStore::Picture* picture = store != nullptr ? store->Find(name) : nullptr;
    if (picture == nullptr) {
        return nullptr;
    }
    auto found = pictures_.find(name);
    if (found == pictures_.end() || found->second.version != picture->version) {
        // The old texture is destroyed and its entry erased before the new one is made, so a
        // region pointer from an earlier call must not be kept. If the backend refuses the image,
        // no entry remains and the next call tries again.
        if (found != pictures_.end()) {
            DestroyTexture(found->second.region.texture);
            pictures_.erase(found);
        }
        const std::optional<TextureRegion> made = ImageTexture(picture->image, "picture \"" + name + "\"");
        if (!made) {
            return nullptr;
        }
        found = pictures_.emplace(name, Picture{*made, picture->version}).first;
    }
    return &found->second.region;
}

}  // namespace engine
