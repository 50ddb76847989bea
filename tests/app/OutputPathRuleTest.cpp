// The outputs a run may write: never into the data folder (the store, its journals, the lock, any file
// in it, by any link or ".."), never onto a pipe, a device or a folder; anywhere else, yes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/DataFolderLock.h"
#include "app/OutputPathRule.h"
#include "engine/platform/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is written and closed when the statement ends. It does
// not create parent folders, and an existing file is overwritten.
void Touch(const fs::path& file) {
    std::ofstream(file) << "kept";
}

// Gives each test its own tree: a data folder with a cache folder, a store and a lock file, and
// beside it a folder and a file that are not inside it.
class OutputPathRuleTest : public ::testing::Test {
  protected:
    OutputPathRuleTest() {
        // Creates the data folder too, as the parent of the cache folder; the Touch calls below
        // need both folders to exist.
        fs::create_directories(data / engine::DataFolder::kCacheFolderName);
        fs::create_directories(outside);
        Touch(store);
        Touch(data / DataFolderLock::kFileName);
        Touch(outside / "old.jsonl");
        Touch(elsewhere);
    }

    // The order of these members matters: each path is built from ones declared above it, and
    // members are initialised in that order.
    TempFolder folder;
    const fs::path data = folder.path() / "data";
    const fs::path outside = folder.path() / "outside";
    const fs::path store = data / engine::DataFolder::kPreferencesFileName;
    // A file outside that a link in the data folder leads to.
    const fs::path elsewhere = folder.path() / "elsewhere.db";
};

TEST_F(OutputPathRuleTest, RefusesEveryPathIntoTheDataFolderAndAcceptsOthers) {
    fs::create_symlink(store, outside / "store-link");
    // The target does not exist yet. Writing through this link would create it inside the data
    // folder, so a link has to be followed even when it leads to nothing.
    fs::create_symlink(data / "new.jsonl", outside / "dangling-link");
    fs::create_symlink(data, outside / "data-link");
    fs::create_symlink(elsewhere, data / "linked.db");
    // Hides the fixture's path with a string, so that + can append a suffix to the file name in
    // the rows below.
    const std::string store = this->store.string();
    struct Row {
        fs::path output;
        bool accepted;
    };
    // The -wal, -shm and -journal names are the files SQLite keeps beside a database. The file
    // elsewhere.db is refused because a link in the data folder leads to it. data-other is
    // accepted: it starts with the same text as data but is a sibling, so comparing path strings
    // by prefix would be wrong.
    const std::vector<Row> rows = {
        {store, false},
        {store + "-wal", false},
        {store + "-shm", false},
        {store + "-journal", false},
        {data / DataFolderLock::kFileName, false},
        {data / engine::DataFolder::kCacheFolderName / "pic.png", false},
        {data / "new" / "deeper.jsonl", false},
        {data, false},
        {outside / "store-link", false},
        {outside / "dangling-link", false},
        {outside / "data-link" / "shot.png", false},
        {outside / ".." / "data" / "trace.jsonl", false},
        {elsewhere, false},
        {outside / "new.jsonl", true},
        {outside / "old.jsonl", true},
        {folder.path() / "data-other" / "shot.png", true},
    };
    const std::vector<fs::path> dataFolders{data};
    for (const Row& row : rows) {
        // An empty optional means accepted; otherwise it holds the reason, which names the data
        // folder even when the output reached it through a link.
        const auto why = OutputPathRule::Refusal(row.output, OutputPathRule::Kind::File, dataFolders);
        EXPECT_EQ(!why.has_value(), row.accepted) << row.output << ": " << why.value_or("accepted");
        if (why) {
            EXPECT_EQ(*why, "is in the data folder " + data.string() +
                                "; writing there would replace the player's data");
        }
    }
}

TEST_F(OutputPathRuleTest, AnOutputThatExistsMustBeOfItsKind) {
    const fs::path pipe = outside / "pipe";
    // Opening a pipe for writing normally waits for a reader, so its kind has to be known before a
    // run opens it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<fs::path> dataFolders{data};
    const std::string notAFile = "is not a regular file (a pipe, a device or a folder)";
    EXPECT_EQ(OutputPathRule::Refusal(pipe, OutputPathRule::Kind::File, dataFolders), notAFile);
    EXPECT_EQ(OutputPathRule::Refusal("/dev/null", OutputPathRule::Kind::File, dataFolders), notAFile);
    EXPECT_EQ(OutputPathRule::Refusal(outside, OutputPathRule::Kind::File, dataFolders), notAFile);
    // The previous test accepts this same file as Kind::File; here only the requested kind
    // differs.
    EXPECT_EQ(OutputPathRule::Refusal(outside / "old.jsonl", OutputPathRule::Kind::Folder, dataFolders),
              "is not a folder");
    // A folder output may exist already or, as in the next check, still be missing.
    EXPECT_EQ(OutputPathRule::Refusal(outside, OutputPathRule::Kind::Folder, dataFolders), std::nullopt);
    EXPECT_EQ(OutputPathRule::Refusal(outside / "new", OutputPathRule::Kind::Folder, dataFolders),
              std::nullopt);
}

TEST_F(OutputPathRuleTest, ChecksEachWritingOptionAgainstTheRunsAndTheDefaultDataFolder) {
    // The default data folder stays protected even when --data-dir names another one; the third
    // row relies on this.
    const fs::path defaultRoot = engine::DataFolder::DefaultRoot();
    struct Row {
        AppOptions options;
        // The start of the expected message, or empty when the options are to be accepted, as in
        // rows 3 and 4.
        std::string refusal;
    };
    std::vector<Row> rows(6);
    rows[0].options.traceFile = store.string();
    rows[0].refusal = "twinpaws: --trace " + store.string() + " is in the data folder " + data.string();
    rows[1].options.screenshotFile = (data / "shot.png").string();
    rows[1].refusal = "twinpaws: --screenshot " + (data / "shot.png").string() + " is in the data folder";
    rows[2].options.tourDir = (defaultRoot / "tour").string();
    rows[2].refusal = "twinpaws: --tour " + (defaultRoot / "tour").string() + " is in the data folder " +
                      defaultRoot.string();
    rows[3].options.traceFile = (outside / "trace.jsonl").string();
    rows[3].options.screenshotFile = (outside / "shot.png").string();
    rows[4].options.tourDir = (outside / "tour").string();
    rows[5].options.recordFile = store.string();
    rows[5].refusal = "twinpaws: --record " + store.string() + " is in the data folder " + data.string();
    for (Row& row : rows) {
        row.options.dataDir = data.string();
        std::ostringstream err;
        EXPECT_EQ(OutputPathRule::Check(row.options, err), row.refusal.empty()) << err.str();
        // rfind from position 0 tests whether the message starts with the expected text. An empty
        // text matches anything, so the next line is what demands silence for accepted options.
        EXPECT_EQ(err.str().rfind(row.refusal, 0), 0u) << err.str();
        EXPECT_EQ(err.str().empty(), row.refusal.empty()) << err.str();
    }
}

}  // namespace
