#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/BackgroundFiles.h"
#include "engine/platform/BackgroundWriter.h"
#include "tests/engine/platform/PreferenceStoreFiles.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::BackgroundWriter;

class BackgroundWriterTest : public EachWriter {};

// Tasks run one at a time in the order posted; the ones still queued when the writer is destroyed
// are run first.
TEST_P(BackgroundWriterTest, TasksRunInOrderAndDestructionRunsTheRest) {
    std::vector<int> ran;
    {
        const std::unique_ptr<BackgroundWriter> writer = BackgroundWriter::Make(GetParam());
        for (int task = 0; task < 500; ++task) {
            writer->Post([&ran, task] { ran.push_back(task); });
        }
        ASSERT_TRUE(writer->WaitIdle(std::chrono::seconds(10)));
        ASSERT_EQ(ran.size(), 500u);
        for (int task = 500; task < 1000; ++task) {
            writer->Post([&ran, task] { ran.push_back(task); });
        }
    }
    ASSERT_EQ(ran.size(), 1000u);
    for (int task = 0; task < 1000; ++task) {
        EXPECT_EQ(ran[static_cast<std::size_t>(task)], task);
    }
}

// What was written reads back at once, the latest write of a file over the earlier ones, and the file
// holds it once the writes have landed.
TEST_P(BackgroundWriterTest, FilesReadBackAtOnceAndLandWithTheLatestContent) {
    TempFolder folder;
    const fs::path file = folder.path() / "icon.png";
    engine::CaptureLog log;
    {
        engine::BackgroundFiles files(GetParam());
        for (const char* bytes : {"first", "second", "third"}) {
            files.Write(file, bytes);
            // In flight, or landed already (always so with the inline writer).
            EXPECT_EQ(files.Pending(file).value_or(ReadBytes(file)), bytes);
        }
        ASSERT_TRUE(files.Drain(std::chrono::seconds(10)));
        EXPECT_EQ(files.Pending(file), std::nullopt);
        EXPECT_EQ(ReadBytes(file), "third");
        files.Write(file, "at close");
    }
    EXPECT_EQ(ReadBytes(file), "at close");
    EXPECT_EQ(AsideFiles(folder.path()).size(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

// A write that fails is said by the caller's Flush, in the order of the writes, never by the writer.
TEST_P(BackgroundWriterTest, AFailedFileWriteIsLoggedByTheNextFlush) {
    TempFolder folder;
    engine::CaptureLog log;
    engine::BackgroundFiles files(GetParam());
    files.Write(folder.path() / "gone" / "a.png", "a");
    files.Write(folder.path() / "b.png", "b");
    files.Write(folder.path() / "gone" / "c.png", "c");
    ASSERT_TRUE(files.Drain(std::chrono::seconds(10)));
    ASSERT_EQ(log.Lines().size(), 2u) << ::testing::PrintToString(log.Texts());
    EXPECT_NE(log.Texts()[0].find("cannot write " + (folder.path() / "gone" / "a.png").string()),
              std::string::npos);
    EXPECT_NE(log.Texts()[1].find("c.png"), std::string::npos);
    EXPECT_EQ(ReadBytes(folder.path() / "b.png"), "b");
    EXPECT_EQ(files.Pending(folder.path() / "gone" / "a.png"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(, BackgroundWriterTest, kEachWriterKind, EachWriter::Name);

}  // namespace
