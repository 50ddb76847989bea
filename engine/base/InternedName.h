#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

// A name kept once for the whole process and handed around as a pointer: copying one is free,
// comparing two is a pointer comparison, and `id()` numbers the distinct names (0 for the empty name,
// then 1 up in order of first use), so that a lookup keyed by name can be a vector. The text stays
// readable through `str()`. Meant for names drawn from a bounded set (atlases, regions, sorting layers,
// node names): a name is never freed.
class InternedName {
  public:
    // The empty name.
    constexpr InternedName() = default;
    explicit InternedName(std::string_view text);

    const std::string& str() const;
    std::uint32_t id() const { return entry_ != nullptr ? entry_->id : 0; }
    bool empty() const { return entry_ == nullptr; }

    friend bool operator==(InternedName a, InternedName b) { return a.entry_ == b.entry_; }
    friend bool operator==(InternedName a, std::string_view text) { return a.str() == text; }
    friend std::ostream& operator<<(std::ostream& out, InternedName name);

  private:
    struct Entry {
        std::string text;
        std::uint32_t id;
    };
    // The entry of a text, null for the empty text.
    static const Entry* Intern(std::string_view text);

    const Entry* entry_ = nullptr;
};

}  // namespace engine
