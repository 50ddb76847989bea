/*
 * Puts PreferenceStore through file system faults, foreign locks and unusable files, and checks
 * that every value it acknowledged can be read afterwards. In the first suite a table drives the
 * work: Prepare makes the file, TroubleMaker starts and ends the fault, and Play compares the
 * store's behaviour with the case's expectations, then reopens the file without the fault and
 * counts losses. The second suite holds a write lock through another connection to check how
 * waiting changes are merged, retried and, at closing, stored or reported lost.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/engine/platform/FaultVfs.h"
#include "tests/engine/platform/PreferenceStoreFiles.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

using Value = std::variant<int, std::string>;
using Values = std::map<std::string, Value>;

// A player's progress, stored before the run.
const Values kSeeds = {{"GemNum", 12}, {"levelStarString", "3|2|0|1"}, {"UserEmails", "a@b.c"}};
// What the player changes while the fault lasts.
const Values kChanges = {{"GemNum", 40}, {"levelScoreString", "900|850"}};

// Fragments of the store's log lines. The checks count the lines that contain them, so a rewording
// in the store has to be repeated here.
const char* const kMemoryOnlyLine = "preferences are kept in memory for this run";
const char* const kRetryLine = "changes are kept in memory and retried";

// The type held by the variant picks the setter. The returned Change is what acknowledged and
// Committed are asked about later.
PreferenceStore::Change Store(PreferenceStore& store, const std::string& key, const Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return store.SetInt(key, *number);
    }
    return store.SetString(key, std::get<std::string>(value));
}

// Compares values and does not ask whether the key exists, so a test value must differ from what
// the store returns for an absent key, or a loss would go unnoticed.
bool Holds(const PreferenceStore& store, const std::string& key, const Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return store.GetInt(key) == *number;
    }
    return store.GetString(key) == std::get<std::string>(value);
}

// What the file holds before the run.
enum class Start { Seeded, Absent, ZeroLength, Garbage, WrongShape };

// What troubles the run: a fault of the file system (through the VFS) or another program's lock.
enum class Trouble { None, VfsFault, ReadOnlyFile, ForeignExclusiveLock, ForeignWriteLock };

// AtOpen starts the trouble before the store is constructed, MidRun straight after, so that in the
// second case opening itself meets no fault.
enum class When { AtOpen, MidRun };

// One row of the table. The defaults describe a store that stays persistent, reads its seeds and
// sets nothing aside, so a row names only where it differs.
struct FaultCase {
    const char* name;
    Start start;
    Trouble trouble;
    When when = When::AtOpen;
    FaultPoint point = FaultPoint::Open;  // with Trouble::VfsFault
    int code = SQLITE_OK;
    // What the player gets: the mode, and the words of its reason when memory only.
    bool persistent = true;
    // A fragment is enough, as it is searched for within the store's whole reason.
    const char* reason = "";
    // The values stored before the run read back during it.
    bool seedsReadable = true;
    // The unusable file is expected to be kept under another name in the same folder, while the
    // store carries on persistently with a new one.
    bool setAside = false;
};

// The start matters as much as the fault. On a full disk a seeded file still gives a persistent
// store whose changes wait, while an absent file cannot be created and the run is memory only. A
// read-only file is memory only too, yet its seeds can be read.
const FaultCase kCases[] = {
    {.name = "disk full at open",
     .start = Start::Seeded,
     .trouble = Trouble::VfsFault,
     .point = FaultPoint::Write,
     .code = SQLITE_FULL},
    {.name = "disk full mid-run",
     .start = Start::Seeded,
     .trouble = Trouble::VfsFault,
     .when = When::MidRun,
     .point = FaultPoint::Write,
     .code = SQLITE_FULL},
    {.name = "disk full creating the store",
     .start = Start::Absent,
     .trouble = Trouble::VfsFault,
     .point = FaultPoint::Write,
     .code = SQLITE_FULL,
     .persistent = false,
     .reason = "the disk is full"},
    {.name = "read error at open",
     .start = Start::Seeded,
     .trouble = Trouble::VfsFault,
     .point = FaultPoint::Read,
     .code = SQLITE_IOERR_READ,
     .persistent = false,
     .reason = "cannot be read",
     .seedsReadable = false},
    {.name = "write error mid-run",
     .start = Start::Seeded,
     .trouble = Trouble::VfsFault,
     .when = When::MidRun,
     .point = FaultPoint::Write,
     .code = SQLITE_IOERR_WRITE},
    {.name = "sync error mid-run",
     .start = Start::Seeded,
     .trouble = Trouble::VfsFault,
     .when = When::MidRun,
     .point = FaultPoint::Sync,
     .code = SQLITE_IOERR_FSYNC},
    {.name = "permission denied",
     .start = Start::Seeded,
     .trouble = Trouble::VfsFault,
     .point = FaultPoint::Open,
     .code = SQLITE_CANTOPEN,
     .persistent = false,
     .reason = "cannot be opened",
     .seedsReadable = false},
    {.name = "read-only file",
     .start = Start::Seeded,
     .trouble = Trouble::ReadOnlyFile,
     .persistent = false,
     .reason = "the file is read-only"},
    {.name = "foreign lock at open",
     .start = Start::Seeded,
     .trouble = Trouble::ForeignExclusiveLock,
     .persistent = false,
     .reason = "in use by another program",
     .seedsReadable = false},
    {.name = "foreign write lock mid-run",
     .start = Start::Seeded,
     .trouble = Trouble::ForeignWriteLock,
     .when = When::MidRun},
    {.name = "write lock refused mid-run",
     .start = Start::Seeded,
     .trouble = Trouble::VfsFault,
     .when = When::MidRun,
     .point = FaultPoint::Lock,
     .code = SQLITE_BUSY},
    {.name = "damaged file", .start = Start::Garbage, .trouble = Trouble::None, .setAside = true},
    {.name = "wrong table shape", .start = Start::WrongShape, .trouble = Trouble::None, .setAside = true},
    {.name = "zero-length file", .start = Start::ZeroLength, .trouble = Trouble::None},
};

// Makes the file the case starts from; returns the values a sound store must keep of it.
Values Prepare(Start start, const fs::path& file) {
    switch (start) {
        // The store lives only in this block, so it is closed before Play takes its copy of the
        // file's bytes. It opens without the fault VFS, so no fault can touch the seeding.
        case Start::Seeded: {
            PreferenceStore store(file);
            for (const auto& [key, value] : kSeeds) {
                EXPECT_TRUE(Committed(store, Store(store, key, value)));
            }
            return kSeeds;
        }
        case Start::Absent:
            break;
        case Start::ZeroLength:
            // SQLite takes an empty file for an empty database, which is why this case expects a
            // healthy store and nothing set aside.
            WriteBytes(file, "");
            break;
        case Start::Garbage:
            // Nothing here matches the header SQLite looks for, so the file cannot pass as a
            // database.
            WriteBytes(file, std::string(8192, '\x5a'));
            break;
        case Start::WrongShape:
            // A table another program made under the same name, already with a write-ahead journal, so
            // that opening it changes nothing before it is refused.
            ForeignConnection(file).Execute(
                "PRAGMA journal_mode=WAL; CREATE TABLE preferences (name TEXT, amount INTEGER); "
                "INSERT INTO preferences VALUES ('GemNum', 3)");
            break;
    }
    // The other starts hold nothing to be kept: even the GemNum in the foreign table is not
    // expected back.
    return {};
}

// Starts and ends one case's trouble.
class TroubleMaker {
  public:
    TroubleMaker(const FaultCase& faultCase, FaultVfs& vfs, const fs::path& file)
        : case_(faultCase), vfs_(vfs), file_(file) {}

    void Begin() {
        switch (case_.trouble) {
            case Trouble::None:
                break;
            case Trouble::VfsFault:
                vfs_.Fail(case_.point, case_.code);
                break;
            case Trouble::ReadOnlyFile:
                vfs_.ForbidWriting();
                break;
            case Trouble::ForeignExclusiveLock:
                holder_.emplace(file_);
                // With a write-ahead journal, BEGIN EXCLUSIVE alone still lets others read. The
                // exclusive locking mode shuts them out entirely, and the case expects unreadable
                // seeds.
                holder_->Execute("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");
                break;
            case Trouble::ForeignWriteLock:
                holder_.emplace(file_);
                // Takes the write lock only: the store can still read the file but cannot commit
                // to it.
                holder_->Execute("BEGIN IMMEDIATE");
                break;
        }
    }
    // Undoes both kinds of trouble without asking which one was started. Emptying the holder ends
    // the foreign connection, and its open transaction and lock go with it.
    void End() {
        vfs_.Heal();
        holder_.reset();
    }
    // Whether the trouble reached the store: an armed fault failed a call, or a lock was held.
    bool Felt(int injectedBefore) const {
        // Keeps a case from passing because its fault never struck. The VFS counter runs on across
        // cases, so with 5 injected faults before this one, it must stand at 6 or more.
        return case_.trouble == Trouble::None || holderUsed() || vfs_.injected() > injectedBefore;
    }

  private:
    bool holderUsed() const {
        return case_.trouble == Trouble::ForeignExclusiveLock || case_.trouble == Trouble::ForeignWriteLock;
    }

    const FaultCase& case_;
    FaultVfs& vfs_;
    fs::path file_;
    std::optional<ForeignConnection> holder_;
};

// Gathers failed checks as text instead of asserting, so a case is played to its end and then
// counts once, as survived or not.
struct Outcome {
    int lost = 0;
    std::vector<std::string> problems;

    void Check(bool held, const std::string& what) {
        if (!held) {
            problems.push_back(what);
        }
    }
};

// Plays one case: the run under the trouble (what the player sees, changes made and frames passed),
// the trouble ending, then the next run without it, which must find every acknowledged value.
Outcome Play(const FaultCase& faultCase, FaultVfs& vfs, engine::BackgroundWriter::Kind writer) {
    Outcome outcome;
    TempFolder folder;
    const fs::path file = folder.path() / "preferences.db";
    Values acknowledged = Prepare(faultCase.start, file);
    // Taken while no store has the file open and before the trouble starts, to compare with the
    // file, or the one set aside, after the run.
    const std::string before = ReadBytes(file);
    const int injectedBefore = vfs.injected();
    // Starts after Prepare, so that the line counts below cover this run alone.
    engine::CaptureLog log;
    TroubleMaker trouble(faultCase, vfs, file);
    {
        if (faultCase.when == When::AtOpen) {
            trouble.Begin();
        }
        // The enclosing block closes this store before the file is compared and opened again. The
        // trouble maker is declared outside it and so outlives the store.
        PreferenceStore store(file, vfs.name(), writer);
        if (faultCase.when == When::MidRun) {
            trouble.Begin();
        }
        outcome.Check(store.persistent() == faultCase.persistent, "mode");
        // Two conditions: the reason contains the expected words, and it is empty exactly when the
        // store is persistent.
        outcome.Check(store.memoryOnlyReason().find(faultCase.reason) != std::string::npos &&
                          store.memoryOnlyReason().empty() == faultCase.persistent,
                      "reason \"" + store.memoryOnlyReason() + "\"");
        outcome.Check(LinesContaining(log, kMemoryOnlyLine) == (faultCase.persistent ? 0 : 1),
                      "one memory-only line");
        outcome.Check(LinesContaining(log, "set aside as") == (faultCase.setAside ? 1 : 0),
                      "one set-aside line");
        if (faultCase.start == Start::Seeded) {
            for (const auto& [key, value] : kSeeds) {
                outcome.Check(Holds(store, key, value) == faultCase.seedsReadable,
                              "seed " + key + " readable");
            }
        }

        // While the trouble lasts, only a persistent store without any trouble can commit. That
        // leaves the damaged, wrongly shaped and zero-length files, which are usable once opened.
        const bool writesCanCommit = faultCase.persistent && faultCase.trouble == Trouble::None;
        std::vector<std::pair<std::string, PreferenceStore::Change>> changes;
        for (const auto& [key, value] : kChanges) {
            changes.emplace_back(key, Store(store, key, value));
            // Must hold in every case, as a change is visible in memory whether or not it ever
            // reaches the file.
            outcome.Check(Holds(store, key, value), key + " reads back at once");
        }
        // Several frames, so that a store logging each failed attempt would show three retry lines
        // where one is expected.
        for (int frame = 0; frame < 3; ++frame) {
            store.Flush();
        }
        store.Drain();
        for (const auto& [key, change] : changes) {
            outcome.Check(store.acknowledged(change) == writesCanCommit, "result of writing " + key);
        }
        // A persistent store in trouble keeps both changes pending. A healthy one has written
        // them, and a memory-only one has nowhere to write them, so both of those expect 0.
        const bool waiting = faultCase.persistent && !writesCanCommit;
        outcome.Check(store.pendingWrites() == (waiting ? kChanges.size() : 0), "pending writes");
        outcome.Check(LinesContaining(log, kRetryLine) == (waiting ? 1 : 0),
                      "one retry line over several frames");
        outcome.Check(trouble.Felt(injectedBefore), "the fault was hit");

        trouble.End();
        store.Flush();
        store.Drain();
        outcome.Check(store.pendingWrites() == 0, "nothing pending once the fault is gone");
        // Changes still pending were never acknowledged. They fail the check above but are not
        // counted as lost as well.
        if (faultCase.persistent && store.pendingWrites() == 0) {
            for (const auto& [key, value] : kChanges) {
                // Overwrites the seed where the key is the same: GemNum must now read 40 in the
                // next run, not 12.
                acknowledged.insert_or_assign(key, value);
            }
        }
        // A memory-only store stays so for the whole run, so this write is expected to fail there
        // even though the fault is gone.
        const bool afterwards = Committed(store, store.SetInt("afterwards", 7));
        outcome.Check(afterwards == faultCase.persistent, "result of a write after the fault");
        if (afterwards) {
            acknowledged.insert_or_assign("afterwards", 7);
        }
    }
    if (!faultCase.persistent) {
        outcome.Check(ReadBytes(file) == before, "a memory-only run leaves the file untouched");
    }
    const std::vector<std::string> aside = AsideFiles(folder.path());
    // Unequal means as expected: with setAside true the list must not be empty, with false it must
    // be.
    outcome.Check(aside.empty() != faultCase.setAside, "set aside");
    if (faultCase.setAside && !aside.empty()) {
        outcome.Check(ReadBytes(folder.path() / aside.front()) == before,
                      "the set-aside file is kept as it was");
    }

    // Opened without the fault VFS, so it shows what really lies in the file.
    PreferenceStore next(file);
    outcome.Check(next.persistent(), "the next run is healthy");
    for (const auto& [key, value] : acknowledged) {
        outcome.lost += Holds(next, key, value) ? 0 : 1;
    }
    outcome.Check(outcome.lost == 0, std::to_string(outcome.lost) + " acknowledged values lost");
    return outcome;
}

// Every fault a player's machine can throw at the store, each played through a run and the next
// one; prints the totals for the record.
class PreferenceStoreFaultTest : public EachWriter {};

TEST_P(PreferenceStoreFaultTest, EveryFaultKeepsEveryAcknowledgedValue) {
    // One VFS serves all cases, so each case has to heal it before the next begins, which
    // TroubleMaker's End does.
    FaultVfs vfs("preference-faults");
    int tried = 0;
    int survived = 0;
    int lost = 0;
    for (const FaultCase& faultCase : kCases) {
        SCOPED_TRACE(faultCase.name);
        const Outcome outcome = Play(faultCase, vfs, GetParam());
        // An expectation, not an assertion, so that the remaining cases are still played and the
        // totals cover the whole table.
        EXPECT_TRUE(outcome.problems.empty()) << ::testing::PrintToString(outcome.problems);
        ++tried;
        survived += outcome.problems.empty() ? 1 : 0;
        lost += outcome.lost;
    }
    // Builds the parameter info by hand to reuse the naming function of the suite, with 0 as a
    // filler index.
    std::cout << "fault suite (" << EachWriter::Name({GetParam(), 0}) << "): " << tried << " faults tried, "
              << survived << " survived, " << lost << " acknowledged values lost\n";
    RecordProperty("faults_tried", tried);
    RecordProperty("faults_survived", survived);
    RecordProperty("values_lost", lost);
}

INSTANTIATE_TEST_SUITE_P(, PreferenceStoreFaultTest, kEachWriterKind, EachWriter::Name);

class PreferenceStoreQueueFaultTest : public EachWriter {
  protected:
    // Must stay declared before file, whose initializer uses its path.
    TempFolder folder;
    fs::path file = folder.path() / "preferences.db";
    engine::CaptureLog log;
};

// While another program holds the write lock, changes wait in memory, frames pass without waiting,
// and once the lock is gone they reach the file together, the later ones over the earlier.
TEST_P(PreferenceStoreQueueFaultTest, PendingChangesReachTheFileInOrderOnceTheLockIsGone) {
    PreferenceStore store = Open(file);
    ASSERT_TRUE(Committed(store, store.SetInt("GemNum", 1)));
    std::optional<ForeignConnection> holder(file);
    ASSERT_TRUE(holder->Execute("BEGIN IMMEDIATE"));

    // Five changes follow under the lock. The clearing makes the two before it needless, and the
    // second write of level replaces the first, which leaves two pending.
    const PreferenceStore::Change first = store.SetInt("GemNum", 2);
    store.SetString("UserEmails", "a@b.c");
    store.DeleteAll();
    store.SetInt("level", 5);
    const PreferenceStore::Change last = store.SetInt("level", 6);
    EXPECT_EQ(store.pendingWrites(), 2u);  // the clearing, then "level" once
    store.Flush();
    store.Drain();
    // Draining waits for the attempt, not for success, so the change is still unacknowledged and
    // the pending count has not moved.
    EXPECT_FALSE(store.acknowledged(first));
    EXPECT_EQ(store.pendingWrites(), 2u);
    EXPECT_FALSE(store.HasKey("GemNum"));
    // Reads already show the pending state, with the clearing applied and the later level on top
    // of it.
    EXPECT_EQ(store.GetInt("level"), 6);
    EXPECT_EQ(PreferenceStore(file).GetInt("GemNum"), 1);  // nothing reached the file in part

    holder.reset();
    store.Flush();
    store.Drain();
    EXPECT_TRUE(store.acknowledged(last));
    EXPECT_EQ(store.pendingWrites(), 0u);
    // Still one line, although the store tried before and after the lock was released.
    EXPECT_EQ(LinesContaining(log, kRetryLine), 1);
    EXPECT_EQ(LinesContaining(log, "the preferences kept in memory are stored"), 1);
    // The file now shows the same order: both cleared keys are gone and level, written after the
    // clearing, has survived it.
    PreferenceStore next(file);
    EXPECT_FALSE(next.HasKey("GemNum"));
    EXPECT_FALSE(next.HasKey("UserEmails"));
    EXPECT_EQ(next.GetInt("level"), 6);
}

// Closing the store makes a last attempt: it stores what is pending when the lock is gone by then,
// and says what it loses when it is not.
TEST_P(PreferenceStoreQueueFaultTest, ClosingMakesALastAttemptAtThePendingChanges) {
    // Declared outside the blocks so that a lock can outlast the store, as the second block needs.
    std::optional<ForeignConnection> holder;
    {
        PreferenceStore store = Open(file);
        holder.emplace(file);
        ASSERT_TRUE(holder->Execute("BEGIN IMMEDIATE"));
        EXPECT_FALSE(Committed(store, store.SetInt("GemNum", 3)));
        // The lock goes after the failed attempt and no flush follows, so only the closing of the
        // store can bring the 3 into the file.
        holder.reset();
    }
    EXPECT_EQ(PreferenceStore(file).GetInt("GemNum"), 3);
    {
        PreferenceStore store = Open(file);
        holder.emplace(file);
        ASSERT_TRUE(holder->Execute("BEGIN IMMEDIATE"));
        // The holder is not released here, so the store closes while the lock is still held and
        // its last attempt fails as well.
        EXPECT_FALSE(Committed(store, store.SetInt("GemNum", 4)));
    }
    // Exactly one such line over both blocks, because the first store got its change written and
    // had nothing to report.
    EXPECT_EQ(LinesContaining(log, "1 pending changes could not be stored and are lost"), 1);
}

INSTANTIATE_TEST_SUITE_P(, PreferenceStoreQueueFaultTest, kEachWriterKind, EachWriter::Name);

}  // namespace
