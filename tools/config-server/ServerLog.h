#pragma once

#include <cstdio>
#include <string>

namespace config_server {

// Writes one line to the server's log (standard error) in a single write, so lines of concurrent
// requests never interleave.
inline void LogLine(const std::string& text) {
    const std::string line = "config-server: " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace config_server
