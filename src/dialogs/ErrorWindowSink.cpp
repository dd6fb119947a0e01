#include "dialogs/ErrorWindowSink.h"

#include "platform/SystemInfoReader.h"

void ErrorWindowSink::showUnexpectedError(const UnexpectedError& error)
{
    // The failure came in by value, before any system call could replace its errno.
    ErrorWindow window(error, readSystemInfo(), actions_);
    window.exec();
}
