/*
 * Keeps events in arrival order and answers from that list: Count scans all of it, while
 * LastArgument searches from the back so that the newest match wins.
 */
#include "tests/support/RecordingChannel.h"

#include <algorithm>

void RecordingChannel::onEvent(const std::string& name, const std::string& argument) {
    events.push_back({name, argument});
}

int RecordingChannel::Count(std::string_view name) const {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const Event& event) { return event.name == name; }));
}

std::string RecordingChannel::LastArgument(std::string_view name) const {
    const auto last =
        std::find_if(events.rbegin(), events.rend(), [&](const Event& event) { return event.name == name; });
    // An event with an empty argument gives the same result as no event; Count tells them apart.
    return last != events.rend() ? last->argument : std::string();
}
