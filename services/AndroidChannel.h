#pragma once

#include <string>

// Where the Android bridge's calls go: the phone's activity on a phone, a stand-in that answers as a
// player expects on a desktop, or a test's recorder. The bridge hands over each call as the
// activity's "onEvent" would take it; answers come back later as named messages with one string
// argument to the scene node "AndroidManager".
class AndroidChannel {
  public:
    virtual ~AndroidChannel() = default;

    // One call of the activity's "onEvent": the event's name and its argument.
    virtual void onEvent(const std::string& name, const std::string& argument) = 0;
};
