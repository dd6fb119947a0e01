// The command dispatch, apart from the layout so that the layout links without the
// transport and the playlist commands.
#include "tray/TrayMenu.h"

#include "core/SettingValues.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistOrder.h"

#include <string_view>

namespace
{

// Sets the playlist's order and writes it under kPlaylistRandom in the settings. "Playlist Loop"
// passes false and "Random" passes true.
void setRandom(TrayContext& tray, bool random)
{
    tray.core.playlist.setRandom(random);
    writeBool(tray.core.settings, setting::kPlaylistRandom, random);
}

// One menu key and the action it runs. The captureless lambdas in the table convert to the plain
// function pointer.
struct Command {
    std::string_view key;
    void (*run)(TrayContext&);
};

// The table is searched in order and the first exact key match runs. A key that matches nothing
// here may still name a playlist entry.
const Command kCommands[] = {
    {"Playlist Editor", [](TrayContext& t) { t.commands.showEditor(); }},
    {"Play", [](TrayContext& t) { t.core.transport.play(); }},
    {"Pause", [](TrayContext& t) { t.core.transport.pause(); }},
    {"Stop", [](TrayContext& t) { t.core.transport.stop(); }},
    {"Exit", [](TrayContext& t) { t.commands.quit(); }},
    {"Next", [](TrayContext& t) { t.core.transport.next(); }},
    {"Previous", [](TrayContext& t) { t.core.transport.previous(); }},
    {"About", [](TrayContext& t) { t.commands.showAbout(); }},
    {"Open Playlist", [](TrayContext& t) { openPlaylist(t.core, t.dialogs); }},
    {"Add", [](TrayContext& t) { addFileAndPlay(t.core, t.dialogs); }},
    {"Volume\\ Balance", [](TrayContext& t) { t.commands.showVolumeBalance(); }},
    {"Hotkeys", [](TrayContext& t) { t.commands.showHotkeys(); }},
    {"Playlist Loop", [](TrayContext& t) { setRandom(t, false); }},
    {"Random", [](TrayContext& t) { setRandom(t, true); }},
    {"Website", [](TrayContext& t) { t.commands.openDocument(kProductWebsite); }},
    {"EMail",
     [](TrayContext& t) { t.commands.openDocument(std::string("mailto:") + kSupportEMail); }},
    {"Contents", [](TrayContext& t) { t.commands.showHelp("/index.html"); }},
    {"File Name", [](TrayContext& t) { sortByFileName(t.core); }},
    {"Path", [](TrayContext& t) { sortByPath(t.core); }},
    {"Randomize", [](TrayContext& t) { shufflePlaylist(t.core); }},
};

} // namespace

void executeMenuCommand(TrayContext& tray, const std::string& key)
{
    // The whole dispatch goes through armHandler with the core's error handler, like the lookup in
    // onTrayMenuClick.
    armHandler(tray.core.errors, [&] {
        for (const Command& command : kCommands)
            if (command.key == key) {
                command.run(tray);
                // This return leaves only the lambda, so a key found in the table never reaches
                // the entry-number fallback.
                return;
            }
        // A key that is not in the table plays the entry keyNumber gives for it; if it gives none,
        // nothing happens.
        if (const auto n = keyNumber(key))
            tray.core.transport.playEntry(*n);
    });
}

void onTrayMenuClick(TrayContext& tray, int32_t item)
{
    // The component calls in from the event loop, where nothing could catch a failure.
    std::string key;
    bool found = false;
    // The lookup runs apart from the command. found is set only after itemKey returns, so a lookup
    // that does not complete runs no command.
    armHandler(tray.core.errors, [&] {
        key = tray.menu.itemKey(item);
        found = true;
    });
    if (found)
        executeMenuCommand(tray, key);
}
