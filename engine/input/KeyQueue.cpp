#include "engine/input/KeyQueue.h"

namespace engine {

std::vector<Key> KeyQueue::Take() {
    std::vector<Key> taken;
    taken.swap(queued_);
    return taken;
}

}  // namespace engine
