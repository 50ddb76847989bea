#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/PreferenceStore.h"

struct sqlite3;

// What the preference store tests read and make beside a store file.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// The names of the files set aside in the folder, sorted.
std::vector<std::string> AsideFiles(const std::filesystem::path& folder);
// How many lines of the log contain the part.
int LinesContaining(const engine::CaptureLog& log, std::string_view part);

// Waits for the store's writer, then tells whether the change reached the file.
bool Committed(engine::PreferenceStore& store, engine::PreferenceStore::Change change);

// The store's behaviour is the same with either writer: its tests run with both.
class EachWriter : public ::testing::TestWithParam<engine::BackgroundWriter::Kind> {
  public:
    static std::string Name(const ::testing::TestParamInfo<engine::BackgroundWriter::Kind>& info);

  protected:
    engine::PreferenceStore Open(const std::filesystem::path& file, const std::string& vfs = {}) const {
        return engine::PreferenceStore(file, vfs, GetParam());
    }
};
inline const auto kEachWriterKind =
    ::testing::Values(engine::BackgroundWriter::Kind::Thread, engine::BackgroundWriter::Kind::Inline);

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
