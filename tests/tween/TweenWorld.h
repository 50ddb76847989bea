#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/display/DisplayObject.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Variant.h"
#include "tests/support/DisplayWorld.h"
#include "tween/uTween.h"

namespace tweentest {

// Answers every named message and records it with the game time and the registry size at that moment;
// `react` runs after each one, so a test can change tweens from inside a callback.
class Heard : public engine::Behaviour {
  public:
    struct Message {
        std::string name;
        engine::Variant param;
        float time;
        int registered;
    };

    bool Receive(std::string_view name, const engine::Variant& param) override {
        messages.push_back({std::string(name), param, scene().time(), Norvane::Core::uTween::Count()});
        if (react) {
            react(messages.back().name);
        }
        return true;
    }

    int CountOf(std::string_view name) const {
        int count = 0;
        for (const Message& message : messages) {
            count += message.name == name ? 1 : 0;
        }
        return count;
    }
    std::vector<float> TimesOf(std::string_view name) const {
        std::vector<float> times;
        for (const Message& message : messages) {
            if (message.name == name) {
                times.push_back(message.time);
            }
        }
        return times;
    }

    std::vector<Message> messages;
    std::function<void(const std::string&)> react;
};

// A display world whose frames last 1/32 s, so that tween times and positions come out exact, with one
// display object "box" at design (0, 5) that records the callbacks sent to its node.
class TweenWorld {
  public:
    static constexpr double kFrame = 1.0 / 32;

    TweenWorld() { box.setPostion({0, 5}); }

    void Frames(int n) { display.world.Frames(n); }
    float now() const { return display.world.scene.time(); }
    const engine::CaptureLog& log() const { return display.world.log; }

    coretest::DisplayWorld display{kFrame};
    Norvane::Core::Display::DisplayObject& box = display.Make<Norvane::Core::Display::DisplayObject>("box");
    Heard& heard = box.node().AddComponent<Heard>();
};

}  // namespace tweentest
