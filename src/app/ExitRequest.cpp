#include "app/ExitRequest.h"

#include "dialogs/ModalWindows.h"

#include <QThread>

ExitRequest::ExitRequest(std::function<void()> exitSteps, QObject* parent)
    : QObject(parent), exitSteps_(std::move(exitSteps))
{
    retry_.setSingleShot(true);
    retry_.setInterval(0);
    connect(&retry_, &QTimer::timeout, this, &ExitRequest::tryNow);
}

void ExitRequest::setStartupOver()
{
    startupOver_ = true;
}

void ExitRequest::request()
{
    if (done_)
        return;
    requested_ = true;
    tryNow();
}

void ExitRequest::tryNow()
{
    if (done_)
        return;
    // Whatever opened since the last try is closed too; its exec() returns when the event
    // loop gets back to it.
    const bool closedSome = closeModalWindows();
    const bool inMainLoop = startupOver_ && QThread::currentThread()->loopLevel() <= 1;
    if (closedSome || !inMainLoop) {
        retry_.start();
        return;
    }
    done_ = true;
    if (exitSteps_)
        exitSteps_();
}
