#pragma once

#include <string>

// A read of a level file with the flags UHttp::Read takes: look in the local cache first, read the
// game's own resource. Nothing in the game makes one.
struct levelConfigUO {
    bool Check = true;
    bool isResources = true;
    std::string levelFile;
};
