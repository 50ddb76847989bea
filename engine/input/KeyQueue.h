#pragma once

#include <vector>

#include "engine/input/Key.h"

namespace engine {

// The key presses a backend (or a script) reported since the last frame; the scene's pointer step
// takes them all once a frame and hands each to the behaviours' key hook.
class KeyQueue {
  public:
    void Push(Key key) { queued_.push_back(key); }
    // The queued presses in order; the queue is empty afterwards.
    std::vector<Key> Take();

  private:
    std::vector<Key> queued_;
};

}  // namespace engine
