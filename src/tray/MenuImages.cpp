#include "tray/MenuImages.h"

#include "tray/ImageList.h"
#include "tray/modMenu.h"

#include <map>
#include <string>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void InitTrayResources()
{
    // The pictures live in a static library: their registration is not linked in by itself.
    static const bool registered = [] {
        Q_INIT_RESOURCE(tray);
        return true;
    }();
    (void)registered;
}

namespace {

QIcon OwnPicture(const std::string& key)
{
    InitTrayResources();
    return QIcon(QStringLiteral(":/tray/%1.svg").arg(QString::fromStdString(key)));
}

} // namespace

void LoadMenuImages(ImageList& list)
{
    static const std::map<std::string, QString> themeNames{
        {"add", "list-add"},
        {"openplaylist", "document-open"},
        {"help", "help-contents"},
        {"file", "audio-x-generic"},
        {"next", "media-skip-forward"},
        {"pause", "media-playback-pause"},
        {"play", "media-playback-start"},
        {"previous", "media-skip-backward"},
        {"hotkey", "preferences-desktop-keyboard"},
        {"stop", "media-playback-stop"},
        {"volume", "audio-volume-high"},
        {"check", "object-select"},
    };
    for (const std::string& key : MenuImageKeys()) {
        const auto theme = themeNames.find(key);
        const QIcon own = OwnPicture(key);
        list.Add(QString::fromStdString(key),
                 theme == themeNames.end() ? own : QIcon::fromTheme(theme->second, own));
    }
}

QIcon TrayIconPicture()
{
    return OwnPicture("tamboro");
}
