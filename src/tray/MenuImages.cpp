/*
 * Fills the tray menu's ImageList and gives the tray icon. Each picture is looked up in the user's
 * icon theme under its theme name. QIcon::fromTheme falls back to the program's own "tray" artwork
 * of the same entry when the theme lacks it.
 */
#include "tray/MenuImages.h"

#include "platform/Artwork.h"
#include "tray/ImageList.h"

#include <string>

namespace
{

QIcon ownPicture(const std::string& key)
{
    // Every own picture comes from the "tray" artwork group, under the given key.
    return artworkIcon(QStringLiteral("tray"), QString::fromStdString(key));
}

} // namespace

void loadMenuImages(ImageList& list)
{
    // Our artwork's name, then the icon theme's.
    static const struct {
        MenuImage image;
        const char* own;
        const char* theme;
    } kPictures[] = {
        {MenuImage::Add, "add", "list-add"},
        {MenuImage::OpenPlaylist, "openplaylist", "document-open"},
        {MenuImage::Help, "help", "help-contents"},
        {MenuImage::File, "file", "audio-x-generic"},
        {MenuImage::Next, "next", "media-skip-forward"},
        {MenuImage::Pause, "pause", "media-playback-pause"},
        {MenuImage::Play, "play", "media-playback-start"},
        {MenuImage::Previous, "previous", "media-skip-backward"},
        {MenuImage::Hotkey, "hotkey", "preferences-desktop-keyboard"},
        {MenuImage::Stop, "stop", "media-playback-stop"},
        {MenuImage::Volume, "volume", "audio-volume-high"},
        {MenuImage::Check, "check", "object-select"},
    };
    // The own artwork is loaded for every entry, even when the theme has the icon, because it is
    // passed as the fallback.
    for (const auto& picture : kPictures)
        list.add(picture.image,
                 QIcon::fromTheme(QString::fromLatin1(picture.theme), ownPicture(picture.own)));
}

QIcon trayIconPicture()
{
    // The tray icon uses only the own artwork, with no theme lookup.
    return ownPicture("tamboro");
}
