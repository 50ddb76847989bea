#pragma once

#include <cstddef>
#include <ostream>
#include <string>

// The largest board file read: some eleven thousand boards.
constexpr std::size_t kMaxBoardFileBytes = 1024 * 1024;

// The board analysis of `--analyse FILE`: for every board of a board file, each pair of equal tiles with
// whether it links and its path, and the pair a hint would show. Returns the exit status: 0, or 2 when
// the file cannot be read or is malformed (the message goes to err; why a file was refused goes to the
// engine log). Only a regular file of at most kMaxBoardFileBytes is read.
int RunAnalyseCommand(const std::string& path, std::ostream& out, std::ostream& err);
