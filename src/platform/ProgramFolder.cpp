#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFile>

std::string programFolder()
{
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}
