/*
 * Helpers shared by the preference store tests: they read and write raw file bytes, list the files
 * set aside, count log lines and run SQL on a store file through a second SQLite connection.
 * Committed drains the store before asking about the change, so its answer does not depend on the
 * writer's timing. ForeignConnection reports SQLite errors as non-fatal test failures, so the
 * calling test carries on after one.
 */
#include "tests/engine/platform/PreferenceStoreFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, just as an empty file does.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> AsideFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            names.push_back(entry.path().filename().string());
        }
    }
    // Directory iteration has no set order; sorting lets a test address the names by index.
    std::sort(names.begin(), names.end());
    return names;
}

int LinesContaining(const engine::CaptureLog& log, std::string_view part) {
    const std::vector<std::string> texts = log.Texts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [part](const std::string& text) {
        return text.find(part) != std::string::npos;
    }));
}

bool Committed(engine::PreferenceStore& store, engine::PreferenceStore::Change change) {
    store.Drain();
    return store.acknowledged(change);
}

std::string EachWriter::Name(const ::testing::TestParamInfo<engine::BackgroundWriter::Kind>& info) {
    return info.param == engine::BackgroundWriter::Kind::Thread ? "WriterThread" : "InlineWriter";
}

ForeignConnection::ForeignConnection(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK) << sqlite3_errmsg(db_);
}

ForeignConnection::~ForeignConnection() {
    sqlite3_close(db_);
}

bool ForeignConnection::Execute(const std::string& sql) {
    char* message = nullptr;
    // Execution stops at the first statement that fails; those before it have already run.
    const bool ok = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    EXPECT_TRUE(ok) << sql << ": " << (message != nullptr ? message : "");
    sqlite3_free(message);
    return ok;
}
