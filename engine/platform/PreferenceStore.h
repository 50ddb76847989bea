#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

// The key-value preference store: ints and strings by key in an SQLite file. Every write is its own
// committed transaction (write-through), with a write-ahead journal and full syncs, so a value whose
// write returned true survives a crash or a kill. A file that cannot be opened or fails the integrity
// check on open is renamed aside with its journal files (kept for inspection, never deleted), a log
// line says so, and the store starts fresh; if even a fresh file cannot be made, or another process
// holds the file locked (which says nothing about its health), the store keeps its values in memory
// for this run. Stored values are checked when read: a value of the wrong type reads
// as absent, with a log line.
class PreferenceStore {
  public:
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::optional<int> GetInt(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    // True once the value is committed.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteAll();

    // False when the store fell back to memory.
    bool persistent() const { return persistent_; }
    const std::filesystem::path& file() const { return file_; }

  private:
    // Nothing when the store is open and sound, else what went wrong.
    std::optional<std::string> Open(const std::string& location);
    void Close();
    void SetAside(const std::string& reason);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

}  // namespace engine
