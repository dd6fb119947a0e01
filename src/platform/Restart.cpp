#include "platform/Restart.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>

QString ownExecutable()
{
    return QCoreApplication::applicationFilePath();
}

void startProgramDetached(const QString& program)
{
    QProcess::startDetached(program, {});
}

void endProgramAtOnce()
{
    // The program ends on a fault, so the status says so.
    std::_Exit(1);
}
