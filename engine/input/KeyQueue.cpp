/*
 * Holds key presses until Take swaps them out, reporting each to the recorder, when set, before
 * queueing it.
 */
#include "engine/input/KeyQueue.h"

#include "engine/input/InputRecorder.h"

namespace engine {

void KeyQueue::Push(Key key) {
    if (recorder_ != nullptr) {
        recorder_->KeyPressed(key);
    }
    queued_.push_back(key);
}

std::vector<Key> KeyQueue::Take() {
    std::vector<Key> taken;
    taken.swap(queued_);
    return taken;
}

}  // namespace engine
