#pragma once
#include "core/UiQueue.h"

#include <QObject>

// Posts tasks to the thread that made the queue, through its Qt event loop. Tasks still
// waiting when the queue goes are dropped.
class QtUiQueue final : public UiQueue
{
  public:
    void post(std::function<void()> task) override;

  private:
    QObject context_;
};
