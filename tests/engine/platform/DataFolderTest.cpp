/*
 * Checks the file layer from the bottom up: which names are allowed, how a single file is replaced
 * and read, and how the data folder combines both for its cache. The tests work in temporary
 * folders and look at the disk itself as well as at return values, listing folders to catch
 * leftover temporary files. Refusals and failures are also checked through a log capture, which
 * has to exist before the call whose message it should see. Two tests change process-wide state,
 * the umask and an environment variable, and put it back before they end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileNameRule.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::DataFolder;
using engine::FileNameRule;

// Sorted because directory iteration has no fixed order. Dot files are listed too, so a forgotten
// ".tmp-" file makes a comparison fail.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileNameRuleTest, PlainNamesPassAndHostileNamesAreRefused) {
    // Exactly at the limit and so allowed; the last entry of the hostile list is this name plus
    // one character.
    const std::string longest(FileNameRule::kMaxLength, 'a');
    for (const std::string& good :
         {std::string("icon.png"), std::string("com_app-2.v1.png"), std::string("a"),
          std::string("levels.txt"), std::string("x."), longest}) {
        EXPECT_TRUE(FileNameRule::IsAllowed(good)) << good;
    }
    // The entry with an embedded null is built with an explicit length of 3; from the bare literal
    // the string would end at the null and become "a", which is an allowed name. Names such as
    // "a..b" show that two dots in a row are refused anywhere, not only as a path step.
    const std::vector<std::string> hostile = {
        "",
        ".",
        "..",
        "../prefs.db",
        "..icon.png",
        "a..b",
        ".hidden",
        ".tmp-x",
        "/etc/passwd",
        "dir/icon",
        "dir\\icon",
        "icon.png/",
        "C:icon",
        "a b",
        "icon\n.png",
        std::string("a\0b", 3),
        "tab\t",
        "caf\xc3\xa9.png",
        "%2e%2e",
        "~root",
        longest + "a",
    };
    for (const std::string& bad : hostile) {
        // PrintToString keeps control characters and nulls readable in a failure message.
        EXPECT_FALSE(FileNameRule::IsAllowed(bad)) << ::testing::PrintToString(bad);
    }
}

TEST(FileNameRuleTest, CheckLogsTheRefusedNameWithControlCharactersEscaped) {
    engine::CaptureLog log;
    EXPECT_TRUE(FileNameRule::Check("icon.png"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(FileNameRule::Check("../x\n"));
    // The newline, byte 0x0a, appears as the four characters \x0a, so a refused name cannot break
    // the log line in two.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"refused file name \"../x\\x0a\""});
}

TEST(AtomicFileTest, WriteReplacesTheTargetAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const fs::path target = folder.path() / "icon.png";
    ASSERT_TRUE(AtomicFile::Write(target, "first"));
    // The length is given because of the null in the middle: 6 + 1 + 5 = 12 bytes. Content must be
    // handled by length, not up to the first null.
    ASSERT_TRUE(AtomicFile::Write(target, std::string("second\0bytes", 12)));
    EXPECT_EQ(AtomicFile::Read(target, 100), std::string("second\0bytes", 12));
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"icon.png"});
    // A file over the cap gives no value at all rather than its first 11 bytes.
    EXPECT_EQ(AtomicFile::Read(target, 11), std::nullopt);  // over the size cap
    EXPECT_EQ(AtomicFile::Read(folder.path() / "missing", 100), std::nullopt);
}

// A written file gets the permissions the umask allows, as any program's new file does, unless it is
// private; a rewrite gets them afresh.
TEST(AtomicFileTest, AWrittenFileIsSharedAsTheUmaskAllowsOrPrivate) {
    struct Row {
        mode_t umask;
        AtomicFile::Access access;
        fs::perms expected;
    };
    // A shared file gets 0666 with the umask's bits removed: 022 leaves 0644, 002 leaves 0664 and
    // 077 leaves 0600. A private one is 0600 even under a umask of 0, which removes nothing.
    const Row rows[] = {
        {022, AtomicFile::Access::Shared, fs::perms(0644)},
        {002, AtomicFile::Access::Shared, fs::perms(0664)},
        {077, AtomicFile::Access::Shared, fs::perms(0600)},
        {0, AtomicFile::Access::Private, fs::perms(0600)},
        {022, AtomicFile::Access::Private, fs::perms(0600)},
    };
    TempFolder folder;
    const fs::path target = folder.path() / "shot.png";
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << std::oct << row.umask << " " << static_cast<int>(row.access));
        // The umask belongs to the whole process. It is restored before the ASSERT below, which
        // leaves the test at once when it fails and would otherwise pass the changed mask on to
        // later tests.
        const mode_t previous = ::umask(row.umask);
        const bool written = AtomicFile::Write(target, "png");
        // This write meets an existing file, so the permissions checked are those after a
        // replacement, not those of a first creation.
        const bool rewritten = written && AtomicFile::Write(target, "png", row.access);
        ::umask(previous);
        ASSERT_TRUE(rewritten);
        EXPECT_EQ(fs::status(target).permissions(), row.expected);
    }
}

TEST(AtomicFileTest, AFailedWriteLogsAndLeavesTheOldContent) {
    TempFolder folder;
    engine::CaptureLog log;
    // The parent folder does not exist and Write does not create it; the failure gives one log
    // line.
    EXPECT_FALSE(AtomicFile::Write(folder.path() / "missing-folder" / "file", "x"));
    EXPECT_EQ(log.Lines().size(), 1u);

    const fs::path target = folder.path() / "target";
    ASSERT_TRUE(AtomicFile::Write(target, "old"));
    fs::create_directory(folder.path() / "occupied");
    EXPECT_FALSE(AtomicFile::Write(folder.path() / "occupied", "new"));  // a folder is never replaced
    EXPECT_EQ(AtomicFile::Read(target, 100), "old");
    // The listing also shows that the failed write left no temporary file beside the two entries.
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"occupied", "target"}));
}

TEST(AtomicFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
    TempFolder folder;
    const std::string atLimit(64, 'a');
    // The helper puts the files in the folder and says of each whether it should be read; an
    // accepted one must come back as exactly the 64 bytes of atLimit.
    for (const HostileFile& row : MakeHostileFiles(folder.path(), atLimit)) {
        SCOPED_TRACE(row.name);
        // A fresh capture for each row, so that a row is compared with its own messages only.
        engine::CaptureLog log;
        const std::optional<std::string> bytes = AtomicFile::Read(folder.path() / row.name, atLimit.size());
        EXPECT_EQ(bytes, row.accepted ? std::optional<std::string>(atLimit) : std::nullopt);
        ExpectLoggedAsRow(log.Texts(), row);
    }
}

TEST(AtomicFileTest, ADeviceIsRefusedWithoutReadingIt) {
    engine::CaptureLog log;
    // This device never reaches an end of file, so it has to be refused by its type and not by
    // reading until the limit is passed.
    EXPECT_EQ(AtomicFile::Read("/dev/zero", 64), std::nullopt);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"cannot read /dev/zero: a device, not a regular file"});
}

TEST(DataFolderTest, StartCreatesTheFoldersAndRemovesStaleTemporaryFiles) {
    TempFolder folder;
    const fs::path root = folder.path() / "data";
    fs::create_directories(root / "Resources");
    // Stale files are planted both in the root and in the cache, since both are swept. Each stream
    // is a temporary that closes at the end of its statement, so the files are complete before the
    // folder starts.
    std::ofstream(root / ".tmp-preferences.db-abc123") << "half";
    std::ofstream(root / "Resources" / ".tmp-icon.png-XyZ987") << "half";
    std::ofstream(root / "Resources" / "icon.png") << "kept";

    DataFolder data(root);
    EXPECT_EQ(data.root(), root);
    EXPECT_EQ(data.cache(), root / "Resources");
    EXPECT_EQ(data.preferencesFile(), root / "preferences.db");
    // The preferences path is only worked out at this point: no preferences.db has appeared in the
    // root.
    EXPECT_EQ(Names(root), std::vector<std::string>{"Resources"});
    EXPECT_EQ(Names(root / "Resources"), std::vector<std::string>{"icon.png"});

    // Neither "new" nor "place" exists yet, so missing parents are created as well.
    DataFolder fresh(folder.path() / "new" / "place");
    EXPECT_TRUE(fs::is_directory(folder.path() / "new" / "place" / "Resources"));
}

TEST(DataFolderTest, CacheFilesAreReadAndWrittenByCheckedName) {
    TempFolder folder;
    engine::CaptureLog log;
    DataFolder data(folder.path());
    EXPECT_FALSE(data.Exists("icon.png"));
    ASSERT_TRUE(data.Write("icon.png", "png bytes"));
    EXPECT_TRUE(data.Exists("icon.png"));
    EXPECT_EQ(data.Read("icon.png"), "png bytes");
    EXPECT_EQ(data.CachePath("icon.png"), folder.path() / "Resources" / "icon.png");

    fs::remove_all(data.cache());  // the cache folder is made again when it has gone
    EXPECT_TRUE(data.Write("levels.txt", "1|2\n"));
    EXPECT_EQ(data.Read("levels.txt"), "1|2\n");
    EXPECT_TRUE(log.Lines().empty());
}

// A cache file written off the frame reads back at once and is in the file once the folder is closed.
TEST(DataFolderTest, CacheFilesWrittenLaterReadBackAtOnce) {
    TempFolder folder;
    engine::CaptureLog log;
    {
        const DataFolder data(folder.path());
        // A refused name is reported at once by the return value and one log line, not later when
        // the write would have run. The count is still 1 at the end, so the accepted write logged
        // nothing.
        EXPECT_FALSE(data.WriteLater("../secret", "refused"));
        EXPECT_EQ(log.Lines().size(), 1u);
        ASSERT_TRUE(data.WriteLater("icon.png", "png bytes"));
        EXPECT_TRUE(data.Exists("icon.png"));
        EXPECT_EQ(data.Read("icon.png"), "png bytes");
    }
    // Read through AtomicFile after the DataFolder is gone, so the bytes can only come from the
    // disk and not from a write still waiting.
    EXPECT_EQ(AtomicFile::Read(folder.path() / "Resources" / "icon.png", 100), "png bytes");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(DataFolderTest, ARefusedNameIsNeitherReadNorWritten) {
    TempFolder folder;
    DataFolder data(folder.path() / "data");
    // Placed in the root, one level above the cache, exactly where "../secret" would lead if it
    // were joined to the cache path.
    std::ofstream(folder.path() / "data" / "secret") << "outside the cache";
    engine::CaptureLog log;
    EXPECT_FALSE(data.Write("../secret", "overwritten"));
    EXPECT_FALSE(data.Exists("../secret"));
    EXPECT_EQ(data.Read("../secret"), std::nullopt);
    EXPECT_EQ(data.CachePath("/etc/passwd"), std::nullopt);
    // One line for each of the four calls above: Write, Exists, Read and CachePath all check the
    // name themselves.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(AtomicFile::Read(folder.path() / "data" / "secret", 100), "outside the cache");
    EXPECT_TRUE(Names(data.cache()).empty());
}

TEST(DataFolderTest, ARelativeRootIsPinnedToTheWorkingDirectoryAtStart) {
    TempFolder folder;
    // The path is relative to the current directory, so it would mean another place after a change
    // of directory unless it is made absolute at the start.
    const fs::path relative = fs::relative(folder.path() / "data", fs::current_path());
    ASSERT_TRUE(relative.is_relative());
    DataFolder data(relative);
    EXPECT_TRUE(data.root().is_absolute());
    EXPECT_TRUE(data.cache().is_absolute());
    // Compares the folders themselves rather than their spelling, as two different paths can lead
    // to the same place.
    EXPECT_TRUE(fs::equivalent(data.root(), folder.path() / "data"));
}

TEST(DataFolderTest, CacheReadsRefuseWhatIsNotARegularFileWithinTheLimit) {
    TempFolder folder;
    DataFolder data(folder.path());
    // As large as a cache file may be, so the row at the limit shows that the limit itself is
    // still accepted.
    const std::string atLimit(DataFolder::kMaxCacheFileBytes, 'c');
    for (const HostileFile& row : MakeHostileFiles(data.cache(), atLimit)) {
        SCOPED_TRACE(row.name);
        engine::CaptureLog log;
        const std::optional<std::string> bytes = data.Read(row.name);
        EXPECT_EQ(bytes.has_value(), row.accepted);
        // Compared inside a bool so that a mismatch does not print the whole content.
        EXPECT_TRUE(!bytes || *bytes == atLimit);
        ExpectLoggedAsRow(log.Texts(), row);
    }
    EXPECT_TRUE(data.Exists("at-limit"));
    EXPECT_FALSE(data.Exists("link-to-file"));  // the link itself is not a cache file
    EXPECT_FALSE(data.Exists("folder"));
}

TEST(DataFolderTest, TheDefaultRootFollowsXdgDataHomeElseHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::optional<std::string> restoreXdg =
        savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";

    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/xdg/data/twinpaws"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative value counts as unset, so the result is the same as after the unsetenv below.
    EXPECT_EQ(DataFolder::DefaultRoot(), fs::path(home) / ".local/share/twinpaws");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::DefaultRoot(), fs::path(home) / ".local/share/twinpaws");

    // If the variable was not set before, the unsetenv above has already restored that state.
    if (restoreXdg) {
        ::setenv("XDG_DATA_HOME", restoreXdg->c_str(), 1);
    }
}

}  // namespace
