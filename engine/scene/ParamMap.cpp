/*
 * Looks up a key without inserting it; misses share one static empty Variant.
 */
#include "engine/scene/ParamMap.h"

namespace engine {

const Variant& ParamMap::Get(const std::string& key) const {
    static const Variant kEmpty;
    auto found = entries_.find(key);
    return found != entries_.end() ? found->second : kEmpty;
}

}  // namespace engine
