#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/SteppedClock.h"
#include "engine/input/Key.h"

namespace engine {

class Scene;

// One scripted action: a pointer event at a point of the 480 x 800 design space (origin top left,
// y down), a key press, or a change of the window.
struct InputAction {
    enum class Kind { Down, Up, Move, Key, FocusLost, FocusGained, Minimise, Restore, Quit };
    std::int64_t frame = 0;
    Kind kind = Kind::Move;
    float x = 0;
    float y = 0;
    Key key = Key::Escape;
};

// Scripted input: actions by frame number, fed to the scene through the same paths the backends use
// (the pointer and key queues and the app's lifecycle), so a script drives a run as a player would.
// The text has one action a line, `FRAME ACTION [X Y]` or `FRAME key NAME`, with `#` starting a comment;
// frames count from 0 (the first frame the app runs) and never go down from one line to the next. Pointer
// points are design units, placed through the scene's main camera when they are fed, so a script works at any
// screen size. A recorded run adds the frames' lengths: `FRAME step SECONDS` says that frame and those
// after it last SECONDS of real time, and a last line `FRAME end` that the run stopped before that frame.
class InputScript {
  public:
    // The most a script file may hold; larger files are refused unread.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    // The longest frame a step may give; the window's clock never makes a longer one.
    static constexpr double kMaxStepSeconds = 1;

    // The script of the text, or nothing with `error` saying which line is wrong and why.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);

    const std::vector<InputAction>& actions() const { return actions_; }
    const std::vector<FrameStep>& steps() const { return steps_; }
    // The number of frames the recorded run ran, when the script says.
    std::optional<std::int64_t> endFrame() const { return endFrame_; }

    // Building a script as a run goes: entries come in frame order.
    void Add(const InputAction& action) { actions_.push_back(action); }
    void AddStep(FrameStep step) { steps_.push_back(step); }
    void End(std::int64_t frame) { endFrame_ = frame; }
    // The text Parse reads back to this script; numbers are written in full, so they read back exactly.
    std::string Text() const;

    // Hands the scene the actions of the frame about to run (its number is the count of frames run so
    // far). Backends call it at the start of each frame, after their own events.
    void Feed(Scene& scene);

  private:
    std::vector<InputAction> actions_;
    std::vector<FrameStep> steps_;
    std::optional<std::int64_t> endFrame_;
    std::size_t next_ = 0;
};

}  // namespace engine
