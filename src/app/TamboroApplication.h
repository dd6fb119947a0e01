#pragma once
#include "app/ExitRequest.h"
#include "app/IniSettingsStore.h"
#include "app/Startup.h"
#include "core/Core.h"
#include "core/DeferredNotifier.h"
#include "playback/Transport.h"
#include "tray/TrayCommands.h"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ErrorWindowSink;
class DeferredEngine;
class QtFileDialogs;
class X11HotkeyFilter;
class SwitchingHotkeyBackend;
class HotkeysWindow;
class TrayIcon;
class SplashWindow;
class PlaylistEditor;
class QWidget;
class Hotkeys;
class MprisService;
class SingleInstance;
class SessionKeeper;
class QtUiQueue;
class ThreadedPlaylistLoader;

// Owns the program's state, its settings store, its engine and its windows, and serves the
// core's interfaces with them. One instance for the whole run, made after the QApplication.
class TamboroApplication final : public QObject, public StartupHost, public TrayCommands
{
    Q_OBJECT
  public:
    explicit TamboroApplication(std::filesystem::path settingsFile);
    ~TamboroApplication() override;

    // Runs start-up with the files named on the command line; the event loop takes over
    // afterwards.
    void start(const std::vector<std::string>& files);

    // Puts the player on the session bus and serves later starts' hand-overs.
    void publishOnDesktop(SingleInstance& instance);
    // Files the desktop or the command line hands over, in order: a playlist that can be read
    // replaces the playlist and plays, media files are added and the first of them plays.
    // Each waits for the last session to be back. Gives the empty text, or why some could not
    // be opened (the user was told, and nothing of theirs was changed).
    std::string openFromDesktop(const std::vector<std::string>& paths);

    Core& core() { return core_; }
    IniSettingsStore& settingsStore() { return settings_; }
    Notifier& notifier();

    // StartupHost
    void showSplash() override;
    void restoreEditorSettings() override;
    void loadTrayWindow() override;
    void buildTrayMenu() override;
    void registerHotkeys() override;
    void unregisterHotkeys() override;
    void restoreSession() override;
    void openFiles(const std::vector<std::string>& paths) override;
    void saveSession() override;
    void saveEditorSettings() override;
    void closeEditor() override;
    void unloadTrayWindow() override;
    void endEventLoop() override;

    // TrayCommands
    void showEditor() override;
    void showAbout() override;
    void showVolumeBalance() override;
    void showHotkeys() override;
    void showHelp(const std::string& topic) override;
    void openDocument(const std::string& address) override;
    // The orderly exit (tray "Exit", the desktop's Quit, SIGTERM, SIGINT). Open modal windows
    // are closed first; the exit steps run once the main event loop has them back.
    void quit() override;
    void setStatusText(const std::string& text) override;

  private:
    // Opens files already checked, once the last session is back.
    void openCheckedFiles(const std::vector<std::string>& paths);
    std::function<void(QWidget*, const std::string&)> showHelpFunction();
    // The sound module cannot be loaded: the user hears nothing and is told why.
    void soundUnavailable(const std::string& reason);
    // The portal answered whether it offers global shortcuts: used if so, else the user is told.
    void usePortal(bool offered);
    // The playlist editor, made on first use.
    PlaylistEditor& editor();

    // Declared in the order they must be made: each may use those above it.
    std::unique_ptr<ErrorWindowSink> errors_;
    DeferredNotifier popup_;
    std::unique_ptr<QtUiQueue> uiQueue_;
    std::unique_ptr<DeferredEngine> engine_;
    Playlist playlist_;
    PlayStatus status_;
    RandomSource random_;
    Transport transport_;
    IniSettingsStore settings_;
    StreamNames streamNames_;
    Core core_;
    // The name a station sends for itself names its entry while no playlist does.
    Signal<std::string>::Connection stationNamed_;
    std::unique_ptr<ThreadedPlaylistLoader> playlistLoader_; // core_'s loader
    std::unique_ptr<SwitchingHotkeyBackend> hotkeyBackend_;
    std::unique_ptr<Hotkeys> hotkeys_;
    std::unique_ptr<X11HotkeyFilter> hotkeyFilter_; // only on X11
    // A Wayland session without the portal: key grabs see only X11 windows' keys. Known once
    // the portal was asked.
    bool hotkeysUnavailable_ = false;
    std::unique_ptr<QtFileDialogs> dialogs_;
    std::unique_ptr<PlaylistEditor> editor_;
    // From start-up's restore of the editor's settings until the exit saves them: the editor
    // may be shown (and is made then).
    bool editorOpen_ = false;
    std::string statusText_; // shown when the editor comes
    std::unique_ptr<TrayIcon> tray_;
    std::unique_ptr<SessionKeeper> session_;
    QPointer<HotkeysWindow> hotkeysWindow_;
    QPointer<SplashWindow> splash_;
    ExitRequest exitRequest_{[this] { runShutdown(*this); }};
    std::unique_ptr<MprisService> mpris_; // last: gone before what it reports on
};
