#include "engine/input/InputScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Lines.h"
#include "engine/base/Log.h"
#include "engine/input/KeyQueue.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Camera.h"
#include "engine/scene/AppLifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using Kind = InputAction::Kind;

// What follows an action's name on its line.
enum class Operands { None, Point, KeyName };

struct ActionName {
    std::string_view name;
    Kind kind;
    Operands operands;
};

constexpr std::array<ActionName, 9> kActionNames = {{
    {"down", Kind::Down, Operands::Point},
    {"up", Kind::Up, Operands::Point},
    {"move", Kind::Move, Operands::Point},
    {"key", Kind::Key, Operands::KeyName},
    {"focus-lost", Kind::FocusLost, Operands::None},
    {"focus-gained", Kind::FocusGained, Operands::None},
    {"minimise", Kind::Minimise, Operands::None},
    {"restore", Kind::Restore, Operands::None},
    {"quit", Kind::Quit, Operands::None},
}};

std::size_t OperandCount(Operands operands) {
    switch (operands) {
        case Operands::Point:
            return 2;
        case Operands::KeyName:
            return 1;
        case Operands::None:
            break;
    }
    return 0;
}

// A carriage return inside a line counts as a space, as a tab does.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    while (true) {
        while (!line.empty() && IsSpace(line.front())) {
            line.remove_prefix(1);
        }
        if (line.empty()) {
            return words;
        }
        std::size_t end = 0;
        while (end < line.size() && !IsSpace(line[end])) {
            ++end;
        }
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
}

// A word of the file as an error message shows it: short, and only printable characters.
std::string Shown(std::string_view word) {
    constexpr std::size_t kMostShown = 32;
    std::string shown;
    for (const char c : word.substr(0, kMostShown)) {
        shown += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return "\"" + shown + (word.size() > kMostShown ? "...\"" : "\"");
}

template <class Number>
bool ParseWhole(std::string_view word, Number& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

// One line's action, or the reason it is not one.
std::optional<InputAction> ParseLine(const std::vector<std::string_view>& words, std::string& why) {
    InputAction action;
    if (!ParseWhole(words[0], action.frame) || action.frame < 0) {
        why = "expected a frame number (0 or more), not " + Shown(words[0]);
        return std::nullopt;
    }
    if (words.size() < 2) {
        why = "frame " + std::to_string(action.frame) + " has no action";
        return std::nullopt;
    }
    const ActionName* named = nullptr;
    for (const ActionName& candidate : kActionNames) {
        if (candidate.name == words[1]) {
            named = &candidate;
        }
    }
    if (named == nullptr) {
        why = "unknown action " + Shown(words[1]);
        return std::nullopt;
    }
    action.kind = named->kind;
    const std::size_t expected = 2 + OperandCount(named->operands);
    if (words.size() < expected) {
        why = "\"" + std::string(named->name) + "\" needs " +
              (named->operands == Operands::Point ? "a point: x and y in design units" : "a key name");
        return std::nullopt;
    }
    if (words.size() > expected) {
        why = "unexpected " + Shown(words[expected]) + " after \"" + std::string(named->name) + "\"";
        return std::nullopt;
    }
    if (named->operands == Operands::KeyName) {
        const std::optional<Key> key = KeyFromName(words[2]);
        if (!key) {
            why = "unknown key " + Shown(words[2]);
            return std::nullopt;
        }
        action.key = *key;
    }
    if (named->operands == Operands::Point) {
        for (const auto& [word, value] : {std::pair{words[2], &action.x}, std::pair{words[3], &action.y}}) {
            if (!ParseWhole(word, *value) || !std::isfinite(*value)) {
                why = "unusable coordinate " + Shown(word);
                return std::nullopt;
            }
        }
    }
    return action;
}

void PushPointer(Scene& scene, const InputAction& action) {
    const Camera* camera = scene.mainCamera();
    if (camera == nullptr) {
        Log::Warning("input script: frame " + std::to_string(action.frame) +
                     ": no camera to place the pointer on; action skipped");
        return;
    }
    // The camera shows the design space centred on the world's origin, y up.
    const Vec3 world{(action.x - DesignSpace::kWidth / 2) / DesignSpace::kUnitsPerWorldUnit,
                     (DesignSpace::kHeight / 2 - action.y) / DesignSpace::kUnitsPerWorldUnit, 0};
    const Vec3 screen = camera->WorldToScreenPoint(world);
    const PointerEvent::Type type = action.kind == Kind::Down ? PointerEvent::Type::Down
                                    : action.kind == Kind::Up ? PointerEvent::Type::Up
                                                              : PointerEvent::Type::Move;
    scene.pointer().Push({type, screen.x, screen.y});
}

void Apply(Scene& scene, const InputAction& action) {
    AppLifecycle& lifecycle = scene.lifecycle();
    switch (action.kind) {
        case Kind::FocusLost:
            lifecycle.SetFocused(false);
            break;
        case Kind::FocusGained:
            lifecycle.SetFocused(true);
            break;
        case Kind::Minimise:
            lifecycle.SetMinimised(true);
            break;
        case Kind::Restore:
            lifecycle.SetMinimised(false);
            break;
        case Kind::Quit:
            lifecycle.Quit();
            break;
        case Kind::Key:
            scene.keys().Push(action.key);
            break;
        case Kind::Down:
        case Kind::Up:
        case Kind::Move:
            PushPointer(scene, action);
            break;
    }
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    Lines lines(text);
    while (const auto next = lines.Next()) {
        const auto [lineNumber, line] = *next;
        const std::vector<std::string_view> words = Words(line.substr(0, line.find('#')));
        if (words.empty()) {
            continue;
        }
        std::string why;
        std::optional<InputAction> action = ParseLine(words, why);
        if (action && !script.actions_.empty() && action->frame < script.actions_.back().frame) {
            why = "frame " + std::to_string(action->frame) + " comes after frame " +
                  std::to_string(script.actions_.back().frame) + " (frames never go down)";
            action.reset();
        }
        if (!action) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        script.actions_.push_back(*action);
    }
    return script;
}

void InputScript::Feed(Scene& scene) {
    const std::int64_t frame = scene.clock().frameCount();
    while (next_ < actions_.size() && actions_[next_].frame <= frame) {
        if (actions_[next_].frame == frame) {
            Apply(scene, actions_[next_]);
        }
        ++next_;
    }
}

}  // namespace engine
