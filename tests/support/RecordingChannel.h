#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/AndroidChannel.h"

// An Android activity that records each event it is handed, in order.
class RecordingChannel : public AndroidChannel {
  public:
    struct Event {
        std::string name;
        std::string argument;
        bool operator==(const Event&) const = default;
    };

    void onEvent(const std::string& name, const std::string& argument) override;

    // How many events of that name were handed over.
    int Count(std::string_view name) const;
    // The argument of the last event of that name; empty when there was none.
    std::string LastArgument(std::string_view name) const;

    std::vector<Event> events;
};
