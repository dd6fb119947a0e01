// The command dispatch, apart from the layout so that the layout links without the
// transport and the playlist commands.
#include "tray/TrayMenu.h"

#include "playback/Transport.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistOrder.h"

#include <string_view>

namespace {

void SetRandom(TrayContext& tray, bool random)
{
    PopupMenu& menu = tray.menu;
    menu.SetItemChecked(menu.ItemIndex("Playlist Loop"), !random);
    menu.SetItemChecked(menu.ItemIndex("Random"), random);
    tray.core.state.PlaylistRandom = random;
    tray.core.settings.WriteSetting("Options", "Playlist Random", random ? "-1" : "0");
}

struct Command {
    std::string_view key;
    void (*run)(TrayContext&);
};

const Command kCommands[] = {
    {"Playlist Editor", [](TrayContext& t) { t.commands.ShowMain(); }},
    {"Play", [](TrayContext& t) { PlaySong(t.core); }},
    {"Pause", [](TrayContext& t) { PauseSong(t.core); }},
    {"Stop", [](TrayContext& t) { StopSong(t.core); }},
    {"Exit", [](TrayContext& t) { t.commands.ExitProgram(); }},
    {"Next", [](TrayContext& t) { NextSong(t.core); }},
    {"Previous", [](TrayContext& t) { PreviousSong(t.core); }},
    {"About", [](TrayContext& t) { t.commands.ShowAbout(); }},
    {"Open Playlist", [](TrayContext& t) { OpenPlaylist(t.core, t.dialogs); }},
    {"Add", [](TrayContext& t) { AddFileAndPlay(t.core, t.dialogs); }},
    {"Volume\\ Balance", [](TrayContext& t) { t.commands.ShowVolumeBalance(); }},
    {"Hotkeys", [](TrayContext& t) { t.commands.ShowHotkeys(); }},
    {"Playlist Loop", [](TrayContext& t) { SetRandom(t, false); }},
    {"Random", [](TrayContext& t) { SetRandom(t, true); }},
    {"Website", [](TrayContext& t) { t.commands.OpenDocument(kProductWebsite); }},
    {"EMail", [](TrayContext& t) { t.commands.OpenDocument(std::string("mailto:") + kSupportEMail); }},
    {"Contents", [](TrayContext& t) { t.commands.ShowHelp("/index.html"); }},
    {"File Name", [](TrayContext& t) { SortByFileName(t.core); }},
    {"Path", [](TrayContext& t) { SortByPath(t.core); }},
    {"Randomize", [](TrayContext& t) { ShufflePlaylist(t.core); }},
};

} // namespace

void ExecuteMenuCommand(TrayContext& tray, const std::string& key)
{
    ArmHandler(tray.core.errors, [&] {
        for (const Command& command : kCommands)
            if (command.key == key) {
                command.run(tray);
                return;
            }
        if (const auto n = KeyNumber(key))
            PlayIndex(tray.core, *n);
    });
}

void TrayMenu_Click(TrayContext& tray, int32_t item)
{
    // The component calls in from the event loop, where nothing could catch a failure.
    std::string key;
    bool found = false;
    ArmHandler(tray.core.errors, [&] {
        key = tray.menu.ItemKey(item);
        found = true;
    });
    if (found)
        ExecuteMenuCommand(tray, key);
}
