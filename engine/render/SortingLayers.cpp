#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

void SortingLayers::Set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), DesignSpace::kDefaultLayer) == names.end()) {
        names.insert(names.begin(), DesignSpace::kDefaultLayer);
    }
    names_ = std::move(names);
    interned_.clear();
    for (const std::string& name : names_) {
        interned_.emplace_back(name);
    }
}

int SortingLayers::IndexOf(const std::string& name) const {
    auto found = std::find(names_.begin(), names_.end(), name);
    return found != names_.end() ? static_cast<int>(found - names_.begin()) : -1;
}

int SortingLayers::IndexOf(InternedName name) const {
    auto found = std::find(interned_.begin(), interned_.end(), name);
    return found != interned_.end() ? static_cast<int>(found - interned_.begin()) : -1;
}

}  // namespace engine
