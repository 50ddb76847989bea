#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Key.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/HeadlessWorld.h"

// Writes down the pointer, key and application hooks that reach it, as words, in the order they come.
class HookRecorder final : public engine::Behaviour {
  public:
    std::vector<std::string> Take() { return std::exchange(heard_, {}); }

  protected:
    void OnPointerDown() override { heard_.emplace_back("down"); }
    void OnPointerDrag() override { heard_.emplace_back("drag"); }
    void OnPointerUp() override { heard_.emplace_back("up"); }
    void OnKeyDown(engine::Key key) override {
        heard_.emplace_back("key " + std::string(engine::KeyName(key)));
    }
    void OnApplicationPause(bool paused) override { heard_.emplace_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard_.emplace_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { heard_.emplace_back("quit"); }

  private:
    std::vector<std::string> heard_;
};

// What the recorder heard in each of the next `frames` frames that heard anything, by the frame's
// number as the app's loop counts it (from 0: the count of frames run before it).
inline std::map<std::int64_t, std::vector<std::string>> HeardByFrame(HeadlessWorld& world,
                                                                     HookRecorder& recorder, int frames) {
    std::map<std::int64_t, std::vector<std::string>> heard;
    for (int i = 0; i < frames; ++i) {
        const std::int64_t frame = world.clock.frameCount();
        world.Frames(1);
        if (auto words = recorder.Take(); !words.empty()) {
            heard[frame] = std::move(words);
        }
    }
    return heard;
}
