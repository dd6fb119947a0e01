/*
 * Turns the three exit signals into a call on the UI thread through a pipe: the handler writes one
 * byte to the write end, and a QSocketNotifier on the read end drains every waiting byte and runs
 * the callback once per wakeup. The pipe is file-scope because a signal handler cannot reach the
 * object.
 */
#include "app/ExitSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
int pipeFds[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here; the UI thread does the rest.
    [[maybe_unused]] auto written = ::write(pipeFds[1], &byte, 1);
}
} // namespace

ExitSignals::ExitSignals(QObject* parent) : QObject(parent)
{
    // If the pipe cannot be made, no handler is installed, and listen() never makes a notifier.
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls cut off by the signal go on rather than fail.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

void ExitSignals::listen(std::function<void()> onSignal)
{
    onSignal_ = std::move(onSignal);
    // A second listen() only replaces the callback; the notifier stays.
    if (pipeFds[0] < 0 || notifier_)
        return;
    notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        // The read end is non-blocking, so once the pipe is empty read returns -1 and the loop
        // ends.
        while (::read(pipeFds[0], buffer, sizeof buffer) > 0) {
        }
        if (onSignal_)
            onSignal_();
    });
}

ExitSignals::~ExitSignals()
{
    // Default handlers come back before the pipe closes, so no late signal writes to a closed
    // descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    delete notifier_;
    notifier_ = nullptr;
    for (int& fd : pipeFds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}
