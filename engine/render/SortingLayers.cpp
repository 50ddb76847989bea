/*
 * Keeps the layer names twice, as strings and interned in the same order, so that a position means
 * the same layer in either search. Constructing or setting a list takes a fresh version.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

// Counts up from 1, which leaves 0 free to mean no version; the atomic keeps the values distinct
// across threads.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

SortingLayers::SortingLayers()
    : names_{DesignSpace::kDefaultLayer},
      interned_{InternedName(DesignSpace::kDefaultLayer)},
      version_(NextVersion()) {}

void SortingLayers::Set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), DesignSpace::kDefaultLayer) == names.end()) {
        names.insert(names.begin(), DesignSpace::kDefaultLayer);
    }
    names_ = std::move(names);
    interned_.clear();
    for (const std::string& name : names_) {
        interned_.emplace_back(name);
    }
    version_ = NextVersion();
}

// For a repeated name the first position wins.
int SortingLayers::IndexOf(const std::string& name) const {
    auto found = std::find(names_.begin(), names_.end(), name);
    return found != names_.end() ? static_cast<int>(found - names_.begin()) : -1;
}

int SortingLayers::IndexOf(InternedName name) const {
    auto found = std::find(interned_.begin(), interned_.end(), name);
    return found != interned_.end() ? static_cast<int>(found - interned_.begin()) : -1;
}

}  // namespace engine
