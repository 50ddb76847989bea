#pragma once

#include <ostream>
#include <string>

// The board analysis of `--analyse FILE`: for every board of a board file, each pair of equal tiles with
// whether it links and its path, and the pair a hint would show. Returns the exit status: 0, or 2 when
// the file cannot be read or is malformed (the message goes to err).
int RunAnalyseCommand(const std::string& path, std::ostream& out, std::ostream& err);
