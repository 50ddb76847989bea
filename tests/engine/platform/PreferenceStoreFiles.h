#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

struct sqlite3;

// What the preference store tests read and make beside a store file.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// The names of the files set aside in the folder, sorted.
std::vector<std::string> AsideFiles(const std::filesystem::path& folder);
// How many lines of the log contain the part.
int LinesContaining(const engine::CaptureLog& log, std::string_view part);

// Another program's connection to a store file: it holds the locks its statements take until it is
// closed, which rolls back what it left open.
class ForeignConnection {
  public:
    explicit ForeignConnection(const std::filesystem::path& file);
    ~ForeignConnection();
    ForeignConnection(const ForeignConnection&) = delete;
    ForeignConnection& operator=(const ForeignConnection&) = delete;

    // Runs the statements; false, with SQLite's message as a test failure, when one fails.
    bool Execute(const std::string& sql);

  private:
    sqlite3* db_ = nullptr;
};
