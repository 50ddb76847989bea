#pragma once

#include <string>

// What --server changes for the run, on the desktop and in the browser alike.
class ServerOption {
  public:
    // The configuration server (in place of the stored one, and not stored), the image server, and the
    // services' ports from the address's port (the default ports when it names none); one log line
    // says what the run uses.
    static void Use(const std::string& url);
};
