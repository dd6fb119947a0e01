#pragma once
// The UI thread's queue in unit tests: tasks come from any thread and run on the test's
// thread when it asks for them.
#include "core/UiQueue.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

class FakeUiQueue : public UiQueue
{
  public:
    void post(std::function<void()> task) override
    {
        {
            const std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        posted_.notify_all();
    }

    // Runs the tasks waiting now, and any they post; gives how many ran.
    size_t runPending()
    {
        size_t ran = 0;
        while (auto task = take(std::chrono::seconds(0))) {
            task();
            ++ran;
        }
        return ran;
    }

    // Runs tasks as they come until `done` holds. False when it does not, and no task came for
    // a minute (a worker that never finished).
    bool runUntil(const std::function<bool()>& done)
    {
        while (!done()) {
            auto task = take(std::chrono::minutes(1));
            if (!task)
                return false;
            task();
        }
        return true;
    }

    // Waits, running nothing, until at least `count` tasks wait. False when a minute passes
    // without one coming.
    bool waitUntilWaiting(size_t count)
    {
        std::unique_lock lock(mutex_);
        while (tasks_.size() < count) {
            const size_t had = tasks_.size();
            if (!posted_.wait_for(lock, std::chrono::minutes(1),
                                  [&] { return tasks_.size() != had; }))
                return false;
        }
        return true;
    }

    size_t waiting()
    {
        const std::lock_guard lock(mutex_);
        return tasks_.size();
    }

  private:
    std::function<void()> take(std::chrono::steady_clock::duration wait)
    {
        std::unique_lock lock(mutex_);
        if (!posted_.wait_for(lock, wait, [this] { return !tasks_.empty(); }))
            return {};
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        return task;
    }

    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> tasks_;
};
