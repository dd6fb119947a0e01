#pragma once
#include "core/Core.h"
#include "app/IniSettingsStore.h"
#include "app/Startup.h"
#include "tray/TrayCommands.h"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class ErrorWindowSink;
class GstPlayerEngine;
class QtFileDialogs;
class X11HotkeyFilter;
class X11HotkeyBackend;
class HotkeysWindow;
class TrayIcon;
class SplashWindow;
class PlaylistEditor;
class QWidget;
class NotificationPopup;
class Hotkeys;

// Owns the program's state, its settings store, its engine and its windows, and serves the
// core's interfaces with them. One instance for the whole run, made after the QApplication.
class TamboroApplication final : public QObject,
                                 public StartupHost,
                                 public Views,
                                 public TrayCommands {
    Q_OBJECT
public:
    explicit TamboroApplication(std::filesystem::path settingsFile);
    ~TamboroApplication() override;

    // Runs start-up; the event loop takes over afterwards.
    void Start(const std::string& commandLine);
    // The orderly exit (tray "Exit", SIGTERM, SIGINT).
    void Exit();

    Core& core() { return core_; }
    Notifier& notifier();

    // StartupHost
    void ShowSplash() override;
    void LoadMainWindow() override;
    void LoadTrayWindow() override;
    void BuildTrayMenu() override;
    void RegisterHotkeys() override;
    void UnregisterHotkeys() override;
    void LoadPlaylistFile(const std::string& path) override;
    void PlayIndex(int32_t n) override;
    void UnloadMainWindow() override;
    void UnloadTrayWindow() override;
    void EndProgram() override;

    // Views
    void RebuildFilesMenu() override;
    void RefreshPlaylistView() override;
    bool MainWindowVisible() override;
    void SetMenuState(int32_t state) override;
    void SelectPlaylistItem(int32_t n) override;

    // TrayCommands
    void ShowMain() override;
    void ShowAbout() override;
    void ShowVolumeBalance() override;
    void ShowHotkeys() override;
    void ShowHelp(const std::string& topic) override;
    void OpenDocument(const std::string& address) override;
    void ExitProgram() override;
    void SetStatusText(const std::string& text) override;

private:
    std::function<void(QWidget*, const std::string&)> ShowHelpFunction();

    // Declared in the order they must be made: each may use those above it.
    std::unique_ptr<ErrorWindowSink> errors_;
    std::unique_ptr<NotificationPopup> popup_;
    std::unique_ptr<GstPlayerEngine> engine_;
    PlaylistState state_;
    RandomSource random_;
    IniSettingsStore settings_;
    Core core_;
    std::unique_ptr<X11HotkeyBackend> hotkeyBackend_;
    std::unique_ptr<Hotkeys> hotkeys_;
    std::unique_ptr<X11HotkeyFilter> windowProc_;
    std::unique_ptr<QtFileDialogs> dialogs_;
    std::unique_ptr<PlaylistEditor> mainWindow_;
    std::unique_ptr<TrayIcon> tray_;
    QPointer<HotkeysWindow> hotkeysWindow_;
    QPointer<SplashWindow> splash_;
    bool exiting_ = false;
};
