/*
 * Keeps pictures by name, checking on the way in that there are enough bytes for the size.
 */
#include "engine/render/PictureStore.h"

#include <cstddef>

#include "engine/base/Log.h"

namespace engine {

bool PictureStore::Put(const std::string& name, RgbaImage image) {
    // Four bytes a pixel: 2 by 3 needs 24.
    const std::size_t needed = static_cast<std::size_t>(image.width) * image.height * 4;
    if (needed == 0 || image.pixels.size() < needed) {
        Log::Warning("PictureStore: picture \"" + name + "\" has no pixels or too few; not kept");
        return false;
    }
    // One counter serves all names, so a replacement never repeats an earlier version.
    pictures_[name] = Picture{std::move(image), ++lastVersion_};
    return true;
}

const PictureStore::Picture* PictureStore::Find(const std::string& name) const {
    const auto found = pictures_.find(name);
    return found != pictures_.end() ? &found->second : nullptr;
}

}  // namespace engine
