#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/DataFolderLock.h"
#include "engine/base/Log.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const char* const kAlreadyRunning = "the game is already running with the data folder";

TEST(DataFolderLockTest, OneHolderAtATimeAndFreeAgainOnRelease) {
    TempFolder folder;
    engine::CaptureLog log;
    auto first = DataFolderLock::Acquire(folder.path());
    ASSERT_NE(first.lock, nullptr);
    // A second open of the lock file stands for a second copy of the game: the lock is per open file.
    const DataFolderLock::Acquisition second = DataFolderLock::Acquire(folder.path());
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_TRUE(second.heldByAnotherCopy);
    EXPECT_TRUE(second.problem.empty());
    EXPECT_TRUE(log.Contains(std::string("twinpaws: ") + kAlreadyRunning + " " + folder.path().string()));
    first.lock.reset();
    EXPECT_NE(DataFolderLock::Acquire(folder.path()).lock, nullptr);
}

// A folder or lock file that cannot hold the lock is not another copy of the game: the lock is not
// taken, and the reason (for the run to go on without saving) names what went wrong.
TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockIsNotAnotherCopy) {
    struct Case {
        const char* name;
        // Makes the trouble in the temporary folder; returns the data folder to lock.
        std::function<fs::path(const fs::path&)> make;
        const char* reason;
        bool needsNonRoot = false;
    };
    const Case cases[] = {
        {"missing folder", [](const fs::path& f) { return f / "missing"; }, "No such file or directory"},
        {"folder is a file",
         [](const fs::path& f) {
             std::ofstream(f / "data") << "x";
             return f / "data";
         },
         "Not a directory"},
        {"lock file is a folder",
         [](const fs::path& f) {
             fs::create_directory(f / DataFolderLock::kFileName);
             return f;
         },
         "Is a directory"},
        {"lock file is a symbolic link",
         [](const fs::path& f) {
             std::ofstream(f / "elsewhere") << "";
             fs::create_symlink(f / "elsewhere", f / DataFolderLock::kFileName);
             return f;
         },
         "Too many levels of symbolic links"},
        {"path over the system's limit", [](const fs::path& f) { return f / std::string(PATH_MAX, 'a'); },
         "too long"},
        {"folder cannot be written",
         [](const fs::path& f) {
             fs::create_directory(f / "locked");
             chmod((f / "locked").c_str(), 0500);
             return f / "locked";
         },
         "Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && geteuid() == 0) {
            continue;  // permissions do not stop the superuser
        }
        TempFolder folder;
        engine::CaptureLog log;
        const DataFolderLock::Acquisition acquisition = DataFolderLock::Acquire(c.make(folder.path()));
        EXPECT_EQ(acquisition.lock, nullptr);
        EXPECT_FALSE(acquisition.heldByAnotherCopy);
        EXPECT_NE(acquisition.problem.find(c.reason), std::string::npos) << acquisition.problem;
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, "twinpaws: " + acquisition.problem);
        EXPECT_FALSE(log.Contains(kAlreadyRunning));
    }
}

}  // namespace
