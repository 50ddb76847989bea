#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/DesignSpace.h"
#include "engine/base/InternedName.h"

namespace engine {

// The ordered sorting layers of a scene, back to front. "Default" always exists; content sets the rest.
class SortingLayers {
  public:
    SortingLayers();

    // Replaces the list; "Default" is put first when the list does not name it.
    void Set(std::vector<std::string> names);
    // The layer's position, or -1 for a name not in the list.
    int IndexOf(const std::string& name) const;
    // The same for an interned name: pointer comparisons only, which is what every frame asks.
    int IndexOf(InternedName name) const;
    const std::vector<std::string>& names() const { return names_; }
    // Changes with every Set and differs between lists, so an index worked out for one version can be
    // kept until the version changes.
    std::uint64_t version() const { return version_; }

  private:
    std::vector<std::string> names_;
    std::vector<InternedName> interned_;  // names_, interned, in the same order
    std::uint64_t version_;
};

}  // namespace engine
