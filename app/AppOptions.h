#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct AppOptions {
    bool help = false;
    bool headless = false;
    std::optional<int> frames;
    std::optional<std::uint64_t> seed;
    int width = 480;
    int height = 800;
    bool sizeGiven = false;
    std::optional<std::string> analyseFile;
    bool demo = false;
    bool software = false;
    std::optional<std::string> screenshotFile;
    std::optional<std::string> dataDir;
    std::optional<std::string> inputFile;
    std::optional<std::string> traceFile;
    // The calendar's start for the run, in seconds since 1970-01-01 00:00 UTC.
    std::optional<std::int64_t> startDate;
    bool autoplay = false;
    // Seconds between the bot's gestures.
    float autoplayDelay = 0.7f;
};
