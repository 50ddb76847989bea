#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace engine {

// Runs disk work (commits, syncs, file replacements) one task at a time in the order it was posted,
// so that the caller, the frame loop, never waits on the disk. The work runs on a thread of its own,
// or inline in Post where the build has no threads (TWINPAWS_WRITER_THREAD off): both kinds keep the
// same order and the same results, only the caller's waiting differs. Destroying a writer runs what is
// still posted first.
class BackgroundWriter {
  public:
    enum class Kind { Thread, Inline };
    // The kind the build chose; a build without threads makes every writer inline.
    static const Kind kBuildDefault;
    static std::unique_ptr<BackgroundWriter> Make(Kind kind = kBuildDefault);

    virtual ~BackgroundWriter() = default;
    virtual void Post(std::function<void()> task) = 0;
    // Waits until every task posted so far has run, or the limit has passed; true when they have.
    virtual bool WaitIdle(std::chrono::milliseconds limit) = 0;
};

}  // namespace engine
