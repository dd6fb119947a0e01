#include "platform/Restart.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>

QString OwnExecutable()
{
    return QCoreApplication::applicationFilePath();
}

void StartProgramDetached(const QString& program)
{
    QProcess::startDetached(program, {});
}

void EndProgramAtOnce()
{
    // The program ends on a fault, so the status says so.
    std::_Exit(1);
}
