#include "engine/platform/PreferenceStore.h"

#include <limits>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string KeyText(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file, std::string vfs)
    : file_(std::move(file)), vfs_(std::move(vfs)) {
    PreferenceDatabase::Opening opening = PreferenceDatabase::Open(file_, vfs_, values_);
    if (opening.health == PreferenceDatabase::Health::Damaged) {
        values_.clear();
        // A fresh file reported damaged as well goes memory only: another set-aside would not help.
        opening = Renew(std::move(opening));
    }
    if (opening.health == PreferenceDatabase::Health::Sound) {
        database_ = std::move(opening.database);
        return;
    }
    if (opening.health == PreferenceDatabase::Health::Unusable) {
        PreferenceDatabase::ReadWhatCanBeRead(file_, vfs_, values_);
    }
    KeepInMemory(std::move(opening.problem));
}

PreferenceStore::PreferenceStore(fs::path file, MemoryOnly memoryOnly) : file_(std::move(file)) {
    PreferenceDatabase::ReadWhatCanBeRead(file_, vfs_, values_);
    KeepInMemory(std::move(memoryOnly.reason));
}

void PreferenceStore::KeepInMemory(std::string reason) {
    database_.reset();
    pending_ = {};
    memoryOnlyReason_ = std::move(reason);
    Log::Error("preference store " + file_.string() + ": " + memoryOnlyReason_ +
               "; preferences are kept in memory for this run");
}

PreferenceDatabase::Opening PreferenceStore::Renew(PreferenceDatabase::Opening damaged) {
    const std::optional<fs::path> aside = PreferenceDatabase::SetAside(std::move(damaged.database));
    if (!aside) {
        return {nullptr, PreferenceDatabase::Health::Damaged, damaged.problem + " and cannot be set aside"};
    }
    Log::Error("preference store " + file_.string() + ": " + damaged.problem + "; set aside as " +
               aside->string() + ", starting with a fresh store");
    return PreferenceDatabase::Open(file_, vfs_, values_);
}

PreferenceStore::~PreferenceStore() {
    Flush();
    if (pendingWrites() > 0) {
        Log::Error("preference store " + file_.string() + ": " + std::to_string(pendingWrites()) +
                   " pending changes could not be stored and are lost");
    }
}

std::optional<int> PreferenceStore::GetInt(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    const auto* value = std::get_if<std::int64_t>(&found->second);
    if (value == nullptr || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        Log::Warning("preference " + KeyText(key) + " does not hold an int");
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    const auto* value = std::get_if<std::string>(&found->second);
    if (value == nullptr) {
        Log::Warning("preference " + KeyText(key) + " does not hold a string");
        return std::nullopt;
    }
    return *value;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    return Write(key, std::int64_t{value});
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, std::string(value));
}

bool PreferenceStore::Write(std::string_view key, PreferenceValue value) {
    if (database_ != nullptr) {
        pending_.Write(key, value);
    }
    values_.insert_or_assign(std::string(key), std::move(value));
    Flush();
    return database_ != nullptr && pendingWrites() == 0;
}

bool PreferenceStore::DeleteAll() {
    values_.clear();
    if (database_ != nullptr) {
        pending_ = PendingChanges{.clearFirst = true, .writes = {}};
    }
    Flush();
    return database_ != nullptr && pendingWrites() == 0;
}

void PreferenceStore::Recreate() {
    // The old connection is closed first: closing folds its journal into the removed file and
    // deletes the journal, which a fresh file must not take for its own.
    database_.reset();
    PreferenceValues found;
    PreferenceDatabase::Opening opening = PreferenceDatabase::Open(file_, vfs_, found);
    if (opening.health != PreferenceDatabase::Health::Sound) {
        KeepInMemory("the file was removed and cannot be made again: " + opening.problem);
        return;
    }
    Log::Warning("preference store " + file_.string() +
                 ": the file was removed or replaced while the game ran; it is made again from the "
                 "values in memory");
    database_ = std::move(opening.database);
    pending_ = PendingChanges{.clearFirst = true, .writes = {}};
    for (const auto& [key, value] : values_) {
        pending_.writes.emplace_back(key, value);
    }
}

void PreferenceStore::Flush() {
    if (database_ == nullptr || pendingWrites() == 0) {
        return;
    }
    if (database_->FileGone()) {
        Recreate();
        if (database_ == nullptr) {
            return;
        }
    }
    const std::optional<std::string> problem = database_->Commit(pending_);
    if (problem) {
        if (!retrying_) {
            Log::Error("cannot store preferences in " + file_.string() + ": " + *problem +
                       "; the changes are kept in memory and retried");
        }
        retrying_ = true;
        return;
    }
    if (retrying_) {
        Log::Info("the preferences kept in memory are stored in " + file_.string());
    }
    retrying_ = false;
    pending_ = {};
}

}  // namespace engine
