#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/DesignSpace.h"

// What the command line asked for.
struct AppOptions {
    bool help = false;
    bool headless = false;
    std::optional<int> frames;
    std::optional<std::uint64_t> seed;
    // The screen in pixels; unless given, one pixel for each design unit.
    int width = static_cast<int>(engine::DesignSpace::kWidth);
    int height = static_cast<int>(engine::DesignSpace::kHeight);
    bool sizeGiven = false;
    std::optional<std::string> analyseFile;
    // The level select on the game's stage, on made-up progress.
    bool demo = false;
    // The scene of every drawing feature, without a stage.
    bool showcase = false;
    bool software = false;
    std::optional<std::string> screenshotFile;
    std::optional<std::string> dataDir;
    std::optional<std::string> inputFile;
    std::optional<std::string> traceFile;
    // Where the run's input and frame lengths are written, and the recording a run replays.
    std::optional<std::string> recordFile;
    std::optional<std::string> replayFile;
    // The calendar's start for the run, in seconds since 1970-01-01 00:00 UTC.
    std::optional<std::int64_t> startDate;
    bool autoplay = false;
    // Seconds between the bot's gestures.
    float autoplayDelay = 0.7f;
    // The folder the review tour writes its pictures to.
    std::optional<std::string> tourDir;
    // The configuration and image server of this run: an http or https address ending in "/".
    std::optional<std::string> server;
};
