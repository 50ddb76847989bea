#include <gtest/gtest.h>

#include "app/DataFolderLock.h"
#include "engine/base/Log.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(DataFolderLockTest, OneHolderAtATimeAndFreeAgainOnRelease) {
    TempFolder folder;
    engine::CaptureLog log;
    auto first = DataFolderLock::Acquire(folder.path());
    ASSERT_NE(first, nullptr);
    // A second open of the lock file stands for a second copy of the game: the lock is per open file.
    EXPECT_EQ(DataFolderLock::Acquire(folder.path()), nullptr);
    EXPECT_TRUE(
        log.Contains("twinpaws: the game is already running with the data folder " + folder.path().string()));
    first.reset();
    EXPECT_NE(DataFolderLock::Acquire(folder.path()), nullptr);
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockFileIsReported) {
    TempFolder folder;
    engine::CaptureLog log;
    EXPECT_EQ(DataFolderLock::Acquire(folder.path() / "missing"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("twinpaws: cannot open the lock file", 0), 0u) << log.Lines()[0].text;
}

}  // namespace
