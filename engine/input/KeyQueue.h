#pragma once

#include <vector>

#include "engine/input/Key.h"

namespace engine {

class InputRecorder;

// The key presses a backend (or a script) reported since the last frame; the scene's pointer step
// takes them all once a frame and hands each to the behaviours' key hook.
class KeyQueue {
  public:
    void Push(Key key);
    // Where each pushed key is reported as well; null for none.
    void ReportTo(InputRecorder* recorder) { recorder_ = recorder; }
    // The queued presses in order; the queue is empty afterwards.
    std::vector<Key> Take();

  private:
    std::vector<Key> queued_;
    InputRecorder* recorder_ = nullptr;
};

}  // namespace engine
