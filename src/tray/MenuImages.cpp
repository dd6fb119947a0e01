#include "tray/MenuImages.h"

#include "platform/Artwork.h"
#include "tray/ImageList.h"
#include "tray/TrayMenu.h"

#include <map>
#include <string>

namespace
{

QIcon ownPicture(const std::string& key)
{
    return artworkIcon(QStringLiteral("tray"), QString::fromStdString(key));
}

} // namespace

void loadMenuImages(ImageList& list)
{
    static const std::map<std::string, QString> kThemeNames{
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
    for (const std::string& key : menuImageKeys()) {
        const auto theme = kThemeNames.find(key);
        const QIcon own = ownPicture(key);
        list.add(QString::fromStdString(key),
                 theme == kThemeNames.end() ? own : QIcon::fromTheme(theme->second, own));
    }
}

QIcon trayIconPicture()
{
    return ownPicture("tamboro");
}
