/*
 * Reads a start time from the environment at construction and prints the time passed since then at
 * the first Presented call, which clears it so that later calls do nothing.
 */
#include "engine/sdl/FirstPresentStamp.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

std::int64_t NowNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

FirstPresentStamp::FirstPresentStamp() {
    const char* text = std::getenv("TWINPAWS_EXEC_NS");
    if (text == nullptr) {
        return;
    }
    const char* end = text + std::strlen(text);
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // The whole text must be one positive number that fits 64 bits: "12a", an empty text and "0"
    // are all ignored.
    if (error == std::errc() && stop == end && stop != text && value > 0) {
        startedAt_ = value;
    }
}

void FirstPresentStamp::Presented() {
    if (!startedAt_) {
        return;
    }
    const double milliseconds = static_cast<double>(NowNanoseconds() - *startedAt_) / 1e6;
    std::fprintf(stderr, "first present %.3f ms\n", milliseconds);
    startedAt_.reset();
}

}  // namespace engine
