#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/engine/platform/PreferenceStoreFiles.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// Runs the check in a child process that the alarm ends after a few seconds, so that an open that
// blocks fails the test instead of hanging it. The child's exit code is the check's: 0 when it held.
int InChild(const std::function<int()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(5);
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        ADD_FAILURE() << "the child ended by signal " << WTERMSIG(status)
                      << (WTERMSIG(status) == SIGALRM ? " (it hung)" : "");
        return -1;
    }
    return WEXITSTATUS(status);
}

// The exit code of a child that found the store memory only with the stored progress readable.
enum ChildResult { kHeld = 0, kPersistent, kProgressUnread, kNoReason };

int MemoryOnlyWithProgress(const fs::path& file, const std::string& reason) {
    const PreferenceStore store(file);
    if (store.persistent()) {
        return kPersistent;
    }
    if (store.GetInt("GemNum") != 77 || store.GetInt("BestScore") != 4321) {
        return kProgressUnread;
    }
    return store.memoryOnlyReason().find(reason) == std::string::npos ? kNoReason : kHeld;
}

class PreferenceStoreFileTest : public EachWriter {
  protected:
    void SetUp() override {
        PreferenceStore store = Open(file);
        store.SetInt("GemNum", 77);
        ASSERT_TRUE(Committed(store, store.SetInt("BestScore", 4321)));
    }

    TempFolder folder;
    fs::path file = folder.path() / "preferences.db";
    engine::CaptureLog log;
};

// A run that cannot write the store still shows the player's progress, and leaves the file as it is.
TEST_P(PreferenceStoreFileTest, AMemoryOnlyRunReadsAnIntactStore) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> trouble;
        const char* reason;
    };
    const Case cases[] = {
        {"journal is a folder", [](const fs::path& f) { fs::create_directory(f.string() + "-wal"); },
         "not a regular file"},
        {"shared-memory file is a folder",
         [](const fs::path& f) { fs::create_directory(f.string() + "-shm"); }, "not a regular file"},
        {"journal is a named pipe", [](const fs::path& f) { mkfifo((f.string() + "-wal").c_str(), 0600); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.trouble(file);
        const std::string before = ReadBytes(file);
        EXPECT_EQ(InChild([&] { return MemoryOnlyWithProgress(file, c.reason); }), kHeld);
        EXPECT_EQ(ReadBytes(file), before);
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
    }
}

TEST_P(PreferenceStoreFileTest, AFileSizeLimitLeavesTheProgressReadable) {
    EXPECT_EQ(InChild([&] {
                  std::signal(SIGXFSZ, SIG_IGN);
                  const rlimit limit{.rlim_cur = 512, .rlim_max = 512};
                  setrlimit(RLIMIT_FSIZE, &limit);
                  return MemoryOnlyWithProgress(file, "");
              }),
              kHeld);
}

// A run told not to write the store (its data folder could not be locked) still reads it, and leaves
// it as it is.
TEST_P(PreferenceStoreFileTest, AStoreMemoryOnlyFromTheStartReadsTheFile) {
    const std::string before = ReadBytes(file);
    {
        PreferenceStore store(file, PreferenceStore::MemoryOnly{"the data folder cannot be locked"});
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.memoryOnlyReason(), "the data folder cannot be locked");
        EXPECT_EQ(store.GetInt("GemNum"), 77);
        EXPECT_EQ(store.GetInt("BestScore"), 4321);
        EXPECT_FALSE(Committed(store, store.SetInt("GemNum", 80)));
        EXPECT_EQ(store.GetInt("GemNum"), 80);
    }
    EXPECT_EQ(LinesContaining(log, "the data folder cannot be locked; preferences are kept in memory"), 1);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(PreferenceStore(file).GetInt("GemNum"), 77);
}

// The file removed while the game runs (or replaced by another) is made again at the next write, so
// everything the player has reaches the next run.
TEST_P(PreferenceStoreFileTest, AFileRemovedWhileTheGameRunsIsMadeAgain) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        {
            PreferenceStore store = Open(file);
            ASSERT_TRUE(store.persistent());
            fs::remove(file);
            if (replaced) {
                PreferenceStore other = Open(file);
                other.SetInt("GemNum", 3);
                ASSERT_TRUE(Committed(other, other.SetInt("Intruder", 1)));
            }
            EXPECT_TRUE(Committed(store, store.SetInt("Level", 5)));
            EXPECT_TRUE(store.persistent());
            EXPECT_TRUE(Committed(store, store.SetInt("Level", 6)));
        }
        EXPECT_EQ(LinesContaining(log, "made again from the values in memory"), replaced ? 2 : 1);
        const PreferenceStore next(file);
        EXPECT_EQ(next.GetInt("GemNum"), 77);
        EXPECT_EQ(next.GetInt("BestScore"), 4321);
        EXPECT_EQ(next.GetInt("Level"), 6);
        EXPECT_FALSE(next.HasKey("Intruder"));
    }
}

// When the whole folder has gone, the file cannot be made again: one line says so and the run goes
// on in memory.
class PreferenceStoreRemovedTest : public EachWriter {};

TEST_P(PreferenceStoreRemovedTest, AFileThatCannotBeMadeAgainTurnsTheStoreMemoryOnly) {
    TempFolder folder;
    const fs::path file = folder.path() / "data" / "preferences.db";
    fs::create_directory(file.parent_path());
    engine::CaptureLog log;
    PreferenceStore store = Open(file);
    ASSERT_TRUE(Committed(store, store.SetInt("GemNum", 77)));
    fs::remove_all(file.parent_path());
    EXPECT_FALSE(Committed(store, store.SetInt("GemNum", 78)));
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.GetInt("GemNum"), 78);
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(LinesContaining(log, "the file was removed and cannot be made again"), 1);
    EXPECT_FALSE(Committed(store, store.SetInt("GemNum", 79)));
    EXPECT_EQ(LinesContaining(log, "preference"), 1);
}

INSTANTIATE_TEST_SUITE_P(, PreferenceStoreFileTest, kEachWriterKind, EachWriter::Name);
INSTANTIATE_TEST_SUITE_P(, PreferenceStoreRemovedTest, kEachWriterKind, EachWriter::Name);

// A store file that is a named pipe, itself or behind a symbolic link, is never opened: the run
// starts at once, memory only, saying why.
TEST(PreferenceStorePipeTest, ANamedPipeInPlaceOfTheFileIsNotOpened) {
    for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "symbolic link to a pipe" : "pipe");
        TempFolder folder;
        const fs::path file = folder.path() / "preferences.db";
        const fs::path pipe = throughLink ? folder.path() / "elsewhere" : file;
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        if (throughLink) {
            fs::create_symlink(pipe, file);
        }
        EXPECT_EQ(InChild([&] {
                      engine::CaptureLog log;
                      const PreferenceStore store(file);
                      const bool said = LinesContaining(log, "is not a regular file but a named pipe") == 1;
                      return !store.persistent() && !store.HasKey("GemNum") && said ? kHeld : kPersistent;
                  }),
                  kHeld);
    }
}

}  // namespace
