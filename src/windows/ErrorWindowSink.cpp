#include "windows/ErrorWindowSink.h"

#include "platform/SystemInfoReader.h"

void ErrorWindowSink::ShowUnexpectedError(const UnexpectedError& error)
{
    // The failure came in by value, before any system call could replace its errno.
    frmError window(error, ReadSystemInfo(), actions_);
    window.exec();
}
