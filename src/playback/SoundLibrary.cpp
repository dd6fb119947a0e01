#include "playback/SoundLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <stdexcept>
#include <string>

namespace
{

const SoundModule* load()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString places[] = {
        programDir.filePath(QStringLiteral(TAMBORO_SOUND_MODULE_FROM_BIN "/") +
                            QLatin1String(kSoundModuleFile)),
        programDir.filePath(QLatin1String(kSoundModuleFile)),
    };
    std::string message = "Tamboro's sound module cannot be loaded:";
    for (const QString& place : places) {
        // Never unloaded: its engine and threads live until the process ends.
        QLibrary library(place);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        using Entry = const SoundModule* (*)();
        if (auto entry = reinterpret_cast<Entry>(library.resolve(kSoundModuleEntry))) {
            if (const SoundModule* module = entry())
                return module;
        }
        message += '\n';
        message += library.errorString().toStdString();
    }
    throw std::runtime_error(message);
}

} // namespace

const SoundModule& soundModule()
{
    static const SoundModule* const module = load();
    return *module;
}
