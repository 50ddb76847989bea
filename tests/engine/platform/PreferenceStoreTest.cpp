/*
 * Checks the preference store against real files in temporary folders: values surviving a reopen,
 * deletion, wrong types, damaged files, a locked file and a path that cannot be created. Several
 * tests write through a store in an inner scope, let it close, then open the file again and
 * compare what is read and logged. The suite runs once for each writer kind, which Open passes to
 * the store. One captured log serves all the stores of a test, so a count of its lines covers
 * everything since the start or the last Clear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/engine/platform/PreferenceStoreFiles.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

class PreferenceStoreTest : public EachWriter {
  protected:
    TempFolder folder;
    // Built from folder, so folder has to stay declared before it.
    fs::path file = folder.path() / "preferences.db";
    engine::CaptureLog log;
};

TEST_P(PreferenceStoreTest, ValuesSurviveAReopenExactly) {
    // Serves as both key and value: pasted into SQL text, its quote would end the literal and let
    // the rest run as a statement.
    const std::string hostile = "x'); DROP TABLE preferences; --";
    // The length of 3 keeps the bytes from the NUL on; without it the string would end after "a".
    const std::string withNul("a\0b", 3);
    {
        PreferenceStore store = Open(file);
        ASSERT_TRUE(store.persistent());
        const PreferenceStore::Change first = store.SetInt("GemNum", 12);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetInt("zero", 0);
        store.SetString("levelStarString", "3|2|0|0|0|0|0|0");
        store.SetString("empty", "");
        store.SetString(hostile, hostile);
        store.SetString("nul", withNul);
        // The key goes from int 12 to a string and back to int 13, so each write has to replace
        // the type along with the value.
        store.SetString("GemNum", "replaced");
        const PreferenceStore::Change last = store.SetInt("GemNum", 13);
        EXPECT_EQ(store.GetInt("GemNum"), 13);  // at once, whatever the writer has done
        // Later changes compare greater, and once the last one is acknowledged the first must be
        // as well.
        EXPECT_LT(first, last);
        EXPECT_TRUE(Committed(store, last));
        EXPECT_TRUE(store.acknowledged(first));
        EXPECT_EQ(store.pendingWrites(), 0u);
    }
    PreferenceStore store = Open(file);
    EXPECT_EQ(store.GetInt("GemNum"), 13);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetInt("zero"), 0);
    EXPECT_EQ(store.GetString("levelStarString"), "3|2|0|0|0|0|0|0");
    EXPECT_EQ(store.GetString("empty"), "");
    EXPECT_EQ(store.GetString(hostile), hostile);
    EXPECT_EQ(store.GetString("nul"), withNul);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), std::nullopt);
    EXPECT_EQ(store.GetString("missing"), std::nullopt);
    // Asking for a missing key is not worth a log line, unlike asking for a value of the wrong
    // type.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_P(PreferenceStoreTest, DeleteAllIsCommittedAndTheStoreStaysUsable) {
    {
        PreferenceStore store = Open(file);
        store.SetInt("a", 1);
        store.SetString("b", "two");
        EXPECT_TRUE(Committed(store, store.DeleteAll()));
        EXPECT_FALSE(store.HasKey("a"));
        // Nothing waits for this write before the scope ends, yet the reopened store must have it:
        // closing has to finish the pending writes, and in order, or the deletion would take this
        // key too.
        store.SetInt("c", 3);
    }
    PreferenceStore store = Open(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_P(PreferenceStoreTest, AValueOfTheWrongTypeReadsAsAbsentWithALogLine) {
    {
        PreferenceStore store = Open(file);
        store.SetString("GemNum", "12");
        store.SetInt("ServerHost", 5);
        EXPECT_EQ(store.GetInt("GemNum"), std::nullopt);
        EXPECT_EQ(store.GetString("ServerHost"), std::nullopt);
        EXPECT_TRUE(log.Contains("preference \"GemNum\" does not hold an int"));
        EXPECT_TRUE(log.Contains("preference \"ServerHost\" does not hold a string"));
    }
    // Rows of types the store never writes, and an int beyond an int, as another program may leave them.
    ForeignConnection(file).Execute(
        "INSERT INTO preferences VALUES ('real', 1.5), ('blob', x'00ff'), ('null', NULL), ('wide', "
        "4294967296)");
    // Drops the lines logged above, so that the count below covers the reopen alone.
    log.Clear();
    PreferenceStore store = Open(file);
    EXPECT_TRUE(store.persistent());
    // The three are the real, the blob and the null. The wide row is an integer to SQLite and so
    // is not among them, but 4294967296 is 2^32: cut to 32 bits it would read as 0, where GetInt
    // must report it as absent.
    EXPECT_EQ(LinesContaining(log, "holds neither an int nor a string; it reads as absent"), 3);
    EXPECT_FALSE(store.HasKey("real"));
    EXPECT_EQ(store.GetString("blob"), std::nullopt);
    EXPECT_EQ(store.GetInt("wide"), std::nullopt);
    EXPECT_TRUE(log.Contains("preference \"wide\" does not hold an int"));
    // Rows that cannot be used do not cost the store its good ones.
    EXPECT_EQ(store.GetInt("ServerHost"), 5);
}

// Writes a store with enough values to span several pages and closes it, which folds the journal
// into the main file; returns that file's bytes.
std::string HealthyStoreBytes(const fs::path& file, engine::BackgroundWriter::Kind writer) {
    {
        PreferenceStore store(file, {}, writer);
        // 300 values of 100 characters make at least 30000 bytes, well past the 12288 that the
        // "overwritten pages" case needs the file to have.
        for (int i = 0; i < 300; ++i) {
            store.SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
        }
    }
    return ReadBytes(file);
}

struct DamageCase {
    const char* name;
    std::string (*damage)(const std::string& healthy);
};

// The cases differ in what is left to recognise: garbage has no valid header, "header only" keeps
// just the 100 bytes of SQLite's database header, and the other two keep a sound beginning with
// damage further in.
const DamageCase kDamageCases[] = {
    {"garbage", [](const std::string&) { return std::string(8192, '\x5a'); }},
    {"truncated", [](const std::string& healthy) { return healthy.substr(0, healthy.size() / 3); }},
    {"header only", [](const std::string& healthy) { return healthy.substr(0, 100); }},
    {"overwritten pages",
     [](const std::string& healthy) {
         std::string damaged = healthy;
         // Fills bytes 4096 to 12287 and leaves the first 4096 as they were, so the start of the
         // file still looks healthy.
         std::fill(damaged.begin() + 4096, damaged.begin() + 3 * 4096, '\xff');
         return damaged;
     }},
};

TEST_P(PreferenceStoreTest, ADamagedStoreIsSetAsideWithItsJournalsAndAFreshStoreWorks) {
    for (const DamageCase& damage : kDamageCases) {
        SCOPED_TRACE(damage.name);
        // Each case gets its own folder, since the files set aside stay there and would add to the
        // next case's count.
        TempFolder caseFolder;
        const fs::path caseFile = caseFolder.path() / "preferences.db";
        const std::string damaged = damage.damage(HealthyStoreBytes(caseFile, GetParam()));
        WriteBytes(caseFile, damaged);
        // Both companions hold recognisable text, so the journal can be identified by its content
        // after it has been moved.
        WriteBytes(caseFile.string() + "-wal", "not a journal");
        WriteBytes(caseFile.string() + "-shm", "not shared memory");
        log.Clear();

        {
            PreferenceStore store = Open(caseFile);
            EXPECT_TRUE(store.persistent());
            // A single line reports the whole event, not one for each of the three files.
            EXPECT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
            EXPECT_NE(log.Texts().front().find("set aside"), std::string::npos);
            EXPECT_FALSE(store.HasKey("key1"));
            EXPECT_TRUE(Committed(store, store.SetInt("GemNum", 7)));
        }
        const std::vector<std::string> aside = AsideFiles(caseFolder.path());
        // The main file, its shared memory and its journal. The checks below rely on the sorted
        // order: the main file's name first, then "-shm" before "-wal".
        ASSERT_EQ(aside.size(), 3u);
        EXPECT_EQ(ReadBytes(caseFolder.path() / aside[0]), damaged);
        EXPECT_EQ(aside[1].substr(aside[1].size() - 4), "-shm");  // an index that SQLite rebuilds on open
        EXPECT_EQ(ReadBytes(caseFolder.path() / aside[2]), "not a journal");

        log.Clear();
        PreferenceStore reopened(caseFile);
        EXPECT_EQ(reopened.GetInt("GemNum"), 7);
        EXPECT_TRUE(log.Lines().empty());
        // Still the same three: opening the fresh store set nothing more aside.
        EXPECT_EQ(AsideFiles(caseFolder.path()).size(), 3u);
    }
}

// Another process holding the store locked says nothing about the file's health: it must not be set aside.
TEST_P(PreferenceStoreTest, AStoreLockedByAnotherConnectionIsLeftAloneForThisRun) {
    // The temporary store closes at the end of this statement, so the 5 is in the file before the
    // other connection locks it.
    Open(file).SetInt("GemNum", 5);
    // Held in an optional so that reset can release the lock before the test ends.
    std::optional<ForeignConnection> holder(file);
    // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read; the exclusive locking
    // mode shuts them out as well.
    ASSERT_TRUE(holder->Execute("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"));
    {
        PreferenceStore store = Open(file);
        EXPECT_FALSE(store.persistent());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Texts()[0].find("is in use"), std::string::npos) << log.Texts()[0];
        EXPECT_EQ(store.memoryOnlyReason(), "the file is in use by another program");
        EXPECT_FALSE(Committed(store, store.SetInt("GemNum", 6)));  // kept in memory, never committed
        EXPECT_EQ(store.GetInt("GemNum"), 6);
    }
    holder.reset();
    EXPECT_TRUE(AsideFiles(folder.path()).empty());
    // With the lock released the file still holds 5; the 6 lived only in the memory of the
    // locked-out run.
    EXPECT_EQ(PreferenceStore(file).GetInt("GemNum"), 5);
}

TEST_P(PreferenceStoreTest, AStoreThatCannotBeCreatedKeepsValuesInMemory) {
    // A regular file stands where the path needs a folder, so the open fails even for root, which
    // a folder without write permission would not ensure.
    WriteBytes(folder.path() / "plain-file", "x");
    PreferenceStore store = Open(folder.path() / "plain-file" / "preferences.db");
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
    EXPECT_NE(store.memoryOnlyReason().find("cannot be opened"), std::string::npos)
        << store.memoryOnlyReason();
    EXPECT_FALSE(Committed(store, store.SetString("UserEmails", "a@b.c")));
    EXPECT_EQ(store.GetString("UserEmails"), "a@b.c");
    // The change was never committed, yet it does not stay pending either: a store in memory only
    // has no write left to wait for.
    EXPECT_EQ(store.pendingWrites(), 0u);
}

// The prefix is empty, so a test's name ends in just the writer's name, such as "/InlineWriter".
INSTANTIATE_TEST_SUITE_P(, PreferenceStoreTest, kEachWriterKind, EachWriter::Name);

}  // namespace
