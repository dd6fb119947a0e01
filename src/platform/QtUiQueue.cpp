/*
 * Queues each task as a call on the member object context_.
 */
#include "platform/QtUiQueue.h"

#include <utility>

void QtUiQueue::post(std::function<void()> task)
{
    QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
}
