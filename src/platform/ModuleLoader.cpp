/*
 * Finds an entry point in a module library, trying the installed folder and then the executable's
 * own. It records under a mutex each file name that loaded, so later callers can ask whether it
 * did.
 */
#include "platform/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

namespace
{

std::mutex loadedLock;
std::set<std::string, std::less<>> loaded; // the file names of the modules loaded

} // namespace

QFunctionPointer moduleEntry(const char* fileName, const char* entry)
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString name = QLatin1String(fileName);
    const QString places[] = {
        programDir.filePath(QStringLiteral(TAMBORO_MODULES_FROM_BIN "/") + name),
        programDir.filePath(name),
    };
    std::string message = "A part of Tamboro cannot be loaded:";
    for (const QString& place : places) {
        QLibrary library(place);
        // Never unloaded: what it made lives until the process ends.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        // A library that loads but lacks the entry counts as a failure too: resolve gives null,
        // its error joins the message, and the next place is tried.
        if (QFunctionPointer found = library.resolve(entry)) {
            const std::lock_guard lock(loadedLock);
            loaded.emplace(fileName);
            return found;
        }
        message += '\n';
        message += library.errorString().toStdString();
    }
    throw std::runtime_error(message);
}

bool moduleLoaded(const char* fileName)
{
    const std::lock_guard lock(loadedLock);
    // The transparent std::less<> lets the lookup take a string_view without building a
    // std::string.
    return loaded.find(std::string_view(fileName)) != loaded.end();
}
