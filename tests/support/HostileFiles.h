#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The files a reader of outside files meets: links, a named pipe, a folder, a file one byte over the
// limit and one exactly at it, an unreadable file and a missing one. Each row names a plain file name, so
// cache reads can address it too.
struct HostileFile {
    std::string name;
    // What the one log line of the refusal says; empty when nothing is logged (a missing file, the file
    // at the limit).
    std::string logged;
    bool accepted = false;
};

// Makes every row's file in the folder for a reader whose size limit is atLimit.size(); the links point
// to a copy of atLimit and to /dev/zero. The unreadable row is left out when running as root, who reads
// every file.
std::vector<HostileFile> MakeHostileFiles(const std::filesystem::path& folder, const std::string& atLimit);

// Checks the log of one row's read: no line, or exactly one naming the file and the row's reason.
void ExpectLoggedAsRow(const std::vector<std::string>& logTexts, const HostileFile& row);
