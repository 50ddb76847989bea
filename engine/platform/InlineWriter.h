#pragma once

#include "engine/platform/BackgroundWriter.h"

namespace engine {

// The writer of a build without threads: each task runs in Post, on the caller's thread.
class InlineWriter final : public BackgroundWriter {
  public:
    void Post(std::function<void()> task) override { task(); }
    bool WaitIdle(std::chrono::milliseconds) override { return true; }
};

}  // namespace engine
