#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/SharedObject.h"
#include "engine/scene/Variant.h"

namespace engine {

// A string-keyed option bag of Variants. It is itself a shared object, so a map put inside a Variant
// (or inside another map) is shared by every holder, never copied.
class ParamMap final : public SharedObject {
  public:
    using Entries = std::map<std::string, Variant>;

    ParamMap() = default;
    ParamMap(std::initializer_list<Entries::value_type> entries) : entries_(entries) {}

    static std::shared_ptr<ParamMap> Make(std::initializer_list<Entries::value_type> entries = {}) {
        return std::make_shared<ParamMap>(entries);
    }

    bool Contains(const std::string& key) const { return entries_.count(key) != 0; }
    // The value under key; an empty Variant when absent.
    const Variant& Get(const std::string& key) const;
    void Set(const std::string& key, Variant value) { entries_[key] = std::move(value); }
    bool Remove(const std::string& key) { return entries_.erase(key) != 0; }
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

    Variant& operator[](const std::string& key) { return entries_[key]; }

    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }

  private:
    Entries entries_;
};

}  // namespace engine
