#include "engine/platform/WriterThread.h"

#include <pthread.h>
#include <sched.h>

namespace engine {

WriterThread::WriterThread() : thread_([this] { Work(); }) {
    // A batch thread never preempts the thread that woke it: a Post returns at once instead of
    // lending the caller's processor to the commit it asked for.
#ifdef SCHED_BATCH
    const sched_param batch{};
    pthread_setschedparam(thread_.native_handle(), SCHED_BATCH, &batch);
#endif
}

WriterThread::~WriterThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    posted_.notify_one();
    thread_.join();
}

void WriterThread::Post(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        ++unfinished_;
    }
    posted_.notify_one();
}

bool WriterThread::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return unfinished_ == 0; });
}

void WriterThread::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        posted_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) {
            return;  // stopping, with nothing left to run
        }
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        task = nullptr;  // what it holds is freed before the lock is taken again
        lock.lock();
        if (--unfinished_ == 0) {
            idle_.notify_all();
        }
    }
}

}  // namespace engine
