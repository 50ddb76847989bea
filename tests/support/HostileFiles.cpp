/*
 * Lays out on disk one file for each kind of refusal or acceptance, paired with the words its log
 * line should hold, and checks a read's log against such a pair. The caller makes the rows once,
 * reads each by name and passes the captured log lines back with the row.
 */
#include "tests/support/HostileFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

std::vector<HostileFile> MakeHostileFiles(const fs::path& folder, const std::string& atLimit) {
    const std::string overLimit = "larger than the limit of " + std::to_string(atLimit.size()) + " bytes";
    const std::string link = "a symbolic link, not followed";
    std::vector<HostileFile> rows = {
        {"link-to-file", link},
        {"link-to-zero", link},
        {"pipe", "a named pipe, not a regular file"},
        {"folder", "a folder, not a regular file"},
        {"over-limit", overLimit},
        {"at-limit", "", true},
        {"missing", ""},
    };
    // The target is itself within the limit, so a refusal of link-to-file can only come from the
    // link.
    WriteFile(folder / "link-target", atLimit);
    fs::create_symlink(folder / "link-target", folder / "link-to-file");
    fs::create_symlink("/dev/zero", folder / "link-to-zero");
    if (::mkfifo((folder / "pipe").c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make a named pipe");
    }
    fs::create_directory(folder / "folder");
    // One added byte gives the smallest size that is too large: a limit of 10 gets a file of 11.
    WriteFile(folder / "over-limit", atLimit + "\n");
    WriteFile(folder / "at-limit", atLimit);
    if (::geteuid() != 0) {
        WriteFile(folder / "unreadable", atLimit);
        // Permissions go last, since the file must still be writable when its content is put in.
        fs::permissions(folder / "unreadable", fs::perms::none);
        rows.push_back({"unreadable", "Permission denied"});
    }
    return rows;
}

void ExpectLoggedAsRow(const std::vector<std::string>& logTexts, const HostileFile& row) {
    if (row.logged.empty()) {
        EXPECT_TRUE(logTexts.empty()) << ::testing::PrintToString(logTexts);
        return;
    }
    // Stops here on any other count, so the lines below never index an empty list.
    ASSERT_EQ(logTexts.size(), 1u) << ::testing::PrintToString(logTexts);
    // The slash and colon pin the whole last part of a path, as in "/pipe: ", so a longer name
    // ending the same way does not match.
    EXPECT_NE(logTexts[0].find("/" + row.name + ": "), std::string::npos) << logTexts[0];
    EXPECT_NE(logTexts[0].find(row.logged), std::string::npos) << logTexts[0];
}
