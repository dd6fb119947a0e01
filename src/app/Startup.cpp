#include "app/Startup.h"

#include "app/CommandLine.h"
#include "core/SettingValues.h"
#include "playlist/PlaylistEditing.h"

void Main(Core& core, StartupHost& host, const std::string& commandLine)
{
    ArmHandler(core.errors, [&] {
        ResetPlaylist(core.state);
        core.random.Seed(SecondsSinceMidnight());
        core.state.PlaylistRandom = ReadTruthSetting(core.settings, "Options", "Playlist Random", "0");
        if (ReadNumberSetting(core.settings, "Global", "Splash", "1") == 1)
            host.ShowSplash();
        host.LoadMainWindow();
        host.LoadTrayWindow();
        host.BuildTrayMenu();
        host.RegisterHotkeys();
        if (auto playlist = PlaylistPathFromCommandLine(commandLine)) {
            host.LoadPlaylistFile(*playlist);
            if (core.state.Count() > 0)
                host.PlayIndex(1);
        }
    });
}

void ExitProgram(StartupHost& host)
{
    host.UnregisterHotkeys();
    host.UnloadMainWindow();
    host.UnloadTrayWindow();
    host.EndProgram();
}
