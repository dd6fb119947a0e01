#pragma once
#include "app/Core.h"
#include "app/IniSettingsStore.h"
#include "app/modMain.h"

#include <QObject>

#include <filesystem>
#include <memory>
#include <string>

class ExitSignals;

// Owns the program's state, its settings store, its engine and its windows, and serves the
// core's interfaces with them. One instance for the whole run.
class TamboroApplication final : public QObject,
                                 public StartupHost,
                                 public Views,
                                 public Notifier,
                                 public UnexpectedErrorSink {
    Q_OBJECT
public:
    explicit TamboroApplication(std::filesystem::path settingsFile);
    ~TamboroApplication() override;

    // Runs start-up; the event loop takes over afterwards.
    void Start(const std::string& commandLine);
    // The orderly exit (tray "Exit", SIGTERM, SIGINT).
    void Exit();

    Core& core() { return core_; }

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

    // Notifier
    void Animate(const std::string& message) override;

    // UnexpectedErrorSink
    void ShowUnexpectedError(const UnexpectedError& error) override;

private:
    PlaylistState state_;
    RandomSource random_;
    IniSettingsStore settings_;
    std::unique_ptr<PlayerEngine> engine_;
    Core core_;
    std::unique_ptr<ExitSignals> exitSignals_;
    bool exiting_ = false;
};
