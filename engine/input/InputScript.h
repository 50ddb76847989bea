#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// screen size.
class InputScript {
  public:
    // The most a script file may hold; larger files are refused unread.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // The script of the text, or nothing with `error` saying which line is wrong and why.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);

    const std::vector<InputAction>& actions() const { return actions_; }

    // Hands the scene the actions of the frame about to run (its number is the count of frames run so
    // far). Backends call it at the start of each frame, after their own events.
    void Feed(Scene& scene);

  private:
    std::vector<InputAction> actions_;
    std::size_t next_ = 0;
};

}  // namespace engine
