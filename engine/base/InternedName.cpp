#include "engine/base/InternedName.h"

#include <deque>
#include <mutex>
#include <ostream>
#include <unordered_map>

namespace engine {

InternedName::InternedName(std::string_view text) : entry_(Intern(text)) {}

const std::string& InternedName::str() const {
    static const std::string kEmpty;
    return entry_ != nullptr ? entry_->text : kEmpty;
}

const InternedName::Entry* InternedName::Intern(std::string_view text) {
    if (text.empty()) {
        return nullptr;
    }
    // Entries live in a deque, which never moves them as it grows, so a name's pointer stays valid for
    // the whole run and reading one needs no lock; the index keys views of the entries' own texts.
    static std::mutex lock;
    static std::deque<Entry> entries;
    static std::unordered_map<std::string_view, const Entry*> index;
    const std::lock_guard<std::mutex> hold(lock);
    if (auto found = index.find(text); found != index.end()) {
        return found->second;
    }
    const auto id = static_cast<std::uint32_t>(entries.size() + 1);
    const Entry& added = entries.emplace_back(Entry{std::string(text), id});
    index.emplace(added.text, &added);
    return &added;
}

std::ostream& operator<<(std::ostream& out, InternedName name) {
    return out << name.str();
}

}  // namespace engine
