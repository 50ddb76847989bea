/*
 * Turns script text into frame-ordered actions and steps, writes them back as text, and plays the
 * actions into a scene. Parse cuts the text into lines and words and has ParseLine judge each line
 * alone, then checks what depends on earlier lines: frame order and the end line. Text goes the
 * other way, using the same name table, so both directions agree on the words. Feed moves a cursor
 * forward through the actions and passes those of the current frame to the scene's queues and
 * lifecycle. Both Text and Feed rely on entries being in frame order, which Parse enforces and
 * callers of Add and AddStep must keep.
 */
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

// One row serves both directions: ParseLine looks it up by name, ActionText by kind.
struct ActionName {
    std::string_view name;
    Kind kind;
    Operands operands;
};

// Each kind needs a row here. Without one, ActionText would write the frame number alone, which
// ParseLine refuses as a frame with no action.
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

// The words are views into the line, so the text behind it must outlive them. A blank line gives
// an empty list, and runs of spaces give no empty words.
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
    // Works byte by byte, so a two-byte UTF-8 letter shows as two question marks. The lower bound
    // also catches such bytes where char is signed and they are negative.
    for (const char c : word.substr(0, kMostShown)) {
        shown += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return "\"" + shown + (word.size() > kMostShown ? "...\"" : "\"");
}

// Succeeds only when the number takes up the entire word: "12x" stops at the x and fails, as do an
// empty word, a leading plus and a value out of range. For floating types from_chars also reads
// "inf" and "nan", so callers must rule those out themselves.
template <class Number>
bool ParseWhole(std::string_view word, Number& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

// What one line says: an action, the length of frames from its frame on, or the end of the run.
struct ScriptLine {
    enum class Type { Action, Step, End };
    Type type = Type::Action;
    InputAction action;
    double seconds = 0;
};

constexpr std::string_view kStepWord = "step";
constexpr std::string_view kEndWord = "end";

// The step or end line of the words after the frame number, or the reason it is not one.
bool ParseStepOrEnd(const std::vector<std::string_view>& words, ScriptLine& line, std::string& why) {
    // ParseLine comes here only when the second word is one of the two, so whatever is not a step
    // is an end.
    const bool step = words[1] == kStepWord;
    line.type = step ? ScriptLine::Type::Step : ScriptLine::Type::End;
    const std::size_t expected = step ? 3 : 2;
    // Only a step can be too short: the caller has already made sure of the two words an end
    // needs.
    if (words.size() < expected) {
        why = "\"step\" needs the frame's length in seconds";
        return false;
    }
    if (words.size() > expected) {
        why = "unexpected " + Shown(words[expected]) + " after \"" + std::string(words[1]) + "\"";
        return false;
    }
    // Written as not above 0, rather than as 0 or less, so that nan is refused too, since every
    // comparison with it is false. Infinity fails the upper bound. With a limit of 1, "0.5" and
    // "1" pass while "0" and "1.5" do not.
    if (step && (!ParseWhole(words[2], line.seconds) || !(line.seconds > 0) ||
                 line.seconds > InputScript::kMaxStepSeconds)) {
        why = "unusable step " + Shown(words[2]) + " (seconds, more than 0 and at most " +
              std::to_string(static_cast<int>(InputScript::kMaxStepSeconds)) + ")";
        return false;
    }
    return true;
}

// One line's meaning, or the reason it has none.
std::optional<ScriptLine> ParseLine(const std::vector<std::string_view>& words, std::string& why) {
    ScriptLine line;
    InputAction& action = line.action;
    // "-1" parses as a signed number, so it takes the second test to refuse it.
    if (!ParseWhole(words[0], action.frame) || action.frame < 0) {
        why = "expected a frame number (0 or more), not " + Shown(words[0]);
        return std::nullopt;
    }
    if (words.size() < 2) {
        why = "frame " + std::to_string(action.frame) + " has no action";
        return std::nullopt;
    }
    // These two describe the run rather than an input, so they have no row in the action table and
    // are handled before it is searched.
    if (words[1] == kStepWord || words[1] == kEndWord) {
        return ParseStepOrEnd(words, line, why) ? std::optional(line) : std::nullopt;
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
    // The 2 stands for the frame and the name: "7 down 240 400" must have 2 + 2 = 4 words, "7 key
    // p" 2 + 1 = 3 and "7 quit" just 2. Past the two checks below, the operand words can be
    // indexed without further tests.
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
        // Each word is paired with the field it fills, so x and y share one check. The finite test
        // is needed because "inf" and "nan" parse as numbers.
        for (const auto& [word, value] : {std::pair{words[2], &action.x}, std::pair{words[3], &action.y}}) {
            if (!ParseWhole(word, *value) || !std::isfinite(*value)) {
                why = "unusable coordinate " + Shown(word);
                return std::nullopt;
            }
        }
    }
    return line;
}

// A number written in full: the shortest text that reads back to the same value.
template <class Number>
std::string Written(Number value) {
    // The shortest form of a double needs at most 24 characters, so the buffer always suffices and
    // the result's error code is not looked at.
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

// Gives the line that ParseLine reads back, for example "7 key p" or "7 focus-lost", with its line
// break.
std::string ActionText(const InputAction& action) {
    std::string text = std::to_string(action.frame);
    for (const ActionName& named : kActionNames) {
        if (named.kind == action.kind) {
            text += " " + std::string(named.name);
            if (named.operands == Operands::Point) {
                text += " " + Written(action.x) + " " + Written(action.y);
            } else if (named.operands == Operands::KeyName) {
                text += " " + std::string(KeyName(action.key));
            }
        }
    }
    return text + "\n";
}

std::string StepText(const FrameStep& step) {
    return std::to_string(step.frame) + " " + std::string(kStepWord) + " " + Written(step.seconds) + "\n";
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
    // The point 240, 400 is the middle of the 480 x 800 space, so it lands on world 0, 0. A
    // smaller x goes left of the origin and a smaller y goes above it, since the two y axes run
    // opposite ways.
    const Vec3 screen = camera->WorldToScreenPoint(world);
    const PointerEvent::Type type = action.kind == Kind::Down ? PointerEvent::Type::Down
                                    : action.kind == Kind::Up ? PointerEvent::Type::Up
                                                              : PointerEvent::Type::Move;
    // Pushed in screen pixels like a backend's event, so the router handles it, and reports it to
    // a recorder, in the same way.
    scene.pointer().Push({type, screen.x, screen.y});
}

// Window changes are set on the lifecycle during this call, while keys and pointer events only
// join their queues and wait for the scene to take them.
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

// Stops at the first bad line, sets the error and drops everything read so far. On success the
// error is left untouched.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    Lines lines(text);
    // Starting at 0 refuses nothing by itself, because ParseLine has already turned negative
    // frames away.
    std::int64_t lastFrame = 0;
    while (const auto next = lines.Next()) {
        const auto [lineNumber, content] = *next;
        // Without a '#', find gives npos and substr keeps the whole line. The mark needs no space
        // before it, so "3 quit#done" reads as "3 quit".
        const std::vector<std::string_view> words = Words(content.substr(0, content.find('#')));
        if (words.empty()) {
            continue;
        }
        std::string why;
        std::optional<ScriptLine> line = ParseLine(words, why);
        // Tested only for a line that parsed, so a malformed line keeps its own reason. Blank and
        // comment lines were skipped above and may still follow the end.
        if (line && script.endFrame_) {
            why = "nothing may follow the \"end\" of frame " + std::to_string(*script.endFrame_);
            line.reset();
        }
        // Equal frames are fine, as a frame can hold several entries: 5, 5, 8 passes, but 5 then 4
        // is refused.
        if (line && line->action.frame < lastFrame) {
            why = "frame " + std::to_string(line->action.frame) + " comes after frame " +
                  std::to_string(lastFrame) + " (frames never go down)";
            line.reset();
        }
        if (!line) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        lastFrame = line->action.frame;
        switch (line->type) {
            case ScriptLine::Type::Action:
                script.actions_.push_back(line->action);
                break;
            case ScriptLine::Type::Step:
                script.steps_.push_back({lastFrame, line->seconds});
                break;
            case ScriptLine::Type::End:
                script.endFrame_ = lastFrame;
                break;
        }
    }
    return script;
}

// Merges the two ordered lists so that frames never go down, as Parse demands. With steps at 0 and
// 10 and one action at 10, both steps are written first, then the action.
std::string InputScript::Text() const {
    std::string text;
    std::size_t step = 0;
    // A frame's step comes before its actions.
    for (const InputAction& action : actions_) {
        for (; step < steps_.size() && steps_[step].frame <= action.frame; ++step) {
            text += StepText(steps_[step]);
        }
        text += ActionText(action);
    }
    // Steps later than the last action are still pending here, or all of them when there are no
    // actions.
    for (; step < steps_.size(); ++step) {
        text += StepText(steps_[step]);
    }
    // Must be written last, since Parse refuses any entry after it.
    if (endFrame_) {
        text += std::to_string(*endFrame_) + " " + std::string(kEndWord) + "\n";
    }
    return text;
}

// Actions of frames already past are dropped unapplied. With actions at 3, 5, 5 and 8 and the
// cursor at the start, a call in frame 5 skips the first, applies the next two and stops before 8.
// The cursor never moves back, so a second call in the same frame applies nothing again, and a
// script object plays through once.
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
