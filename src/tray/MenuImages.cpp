#include "tray/MenuImages.h"

#include "platform/Artwork.h"
#include "tray/ImageList.h"
#include "tray/TrayMenu.h"

#include <map>
#include <string>

namespace {

QIcon OwnPicture(const std::string& key)
{
    return ArtworkIcon(QStringLiteral("tray"), QString::fromStdString(key));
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
