#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/platform/BackgroundWriter.h"

namespace engine {

// The writer on a thread of its own: Post queues the task and returns at once.
class WriterThread final : public BackgroundWriter {
  public:
    WriterThread();
    // Runs the tasks still queued, then ends the thread.
    ~WriterThread() override;
    WriterThread(const WriterThread&) = delete;
    WriterThread& operator=(const WriterThread&) = delete;

    void Post(std::function<void()> task) override;
    bool WaitIdle(std::chrono::milliseconds limit) override;

  private:
    void Work();

    std::mutex mutex_;
    std::condition_variable posted_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    // Tasks queued or running.
    std::size_t unfinished_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
