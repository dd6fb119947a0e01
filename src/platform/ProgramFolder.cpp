#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFile>

std::string ProgramFolder()
{
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}
