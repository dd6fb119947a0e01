#pragma once
#include <functional>

// Hands work to the UI thread: tasks run there one at a time, in the order they were posted.
// Any thread may post.
class UiQueue
{
  public:
    virtual ~UiQueue() = default;
    virtual void post(std::function<void()> task) = 0;
};
