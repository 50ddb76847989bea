#pragma once

#include <optional>
#include <ostream>

#include "app/AppOptions.h"

// Parses the command line from the one table of options in CommandLine.cpp; new options are new rows
// there. A bad command line gets a message on `err` and nothing back.
class CommandLine {
  public:
    static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::ostream& err);
    static void PrintUsage(std::ostream& out);
};
