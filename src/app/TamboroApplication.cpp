#include "app/TamboroApplication.h"

#include "hotkeys/X11HotkeyBackend.h"
#include "hotkeys/modHotkeys.h"
#include "hotkeys/modWndProc.h"
#include "playback/GstPlayerEngine.h"
#include "playback/modPlayer.h"
#include "playlist/QtFileDialogs.h"
#include "playlist/modPlaylist.h"
#include "windows/ErrorWindowSink.h"
#include "windows/frmPopup.h"

#include <QCoreApplication>

TamboroApplication::TamboroApplication(std::filesystem::path settingsFile)
    : errors_(std::make_unique<ErrorWindowSink>()),
      popup_(std::make_unique<frmPopup>(*errors_)),
      engine_(std::make_unique<GstPlayerEngine>()),
      settings_(std::move(settingsFile)),
      core_{state_, random_, settings_, *engine_, *this, *popup_, *errors_}
{
    engine_->PlayStateChange = [this](int32_t oldState, int32_t newState) {
        OnPlayStateChange(core_, oldState, newState);
    };
    engine_->EngineError = [this] { OnEngineError(core_); };
    hotkeyBackend_ = std::make_unique<X11HotkeyBackend>();
    hotkeys_ = std::make_unique<modHotkeys>(core_, *hotkeyBackend_);
    windowProc_ = std::make_unique<WindowProc>(*hotkeyBackend_);
}

TamboroApplication::~TamboroApplication()
{
    // The engine's events must not reach a half-destroyed application.
    engine_->PlayStateChange = nullptr;
    engine_->EngineError = nullptr;
}

Notifier& TamboroApplication::notifier()
{
    return *popup_;
}

void TamboroApplication::Start(const std::string& commandLine)
{
    Main(core_, *this, commandLine);
}

void TamboroApplication::Exit()
{
    if (exiting_)
        return;
    exiting_ = true;
    ExitProgram(*this);
}

void TamboroApplication::ShowSplash() {}

void TamboroApplication::LoadMainWindow()
{
    dialogs_ = std::make_unique<QtFileDialogs>(nullptr);
    windowProc_->Install();
}

void TamboroApplication::LoadTrayWindow() {}
void TamboroApplication::BuildTrayMenu() {}

void TamboroApplication::RegisterHotkeys()
{
    hotkeys_->RegisterHotkeys();
}

void TamboroApplication::UnregisterHotkeys()
{
    hotkeys_->UnregisterHotkeys();
}

void TamboroApplication::LoadPlaylistFile(const std::string& path)
{
    ::LoadPlaylistFile(core_, path);
}

void TamboroApplication::PlayIndex(int32_t n)
{
    ::PlayIndex(core_, n);
}

void TamboroApplication::UnloadMainWindow()
{
    windowProc_->Remove();
    engine_->Stop();
}

void TamboroApplication::UnloadTrayWindow() {}

void TamboroApplication::EndProgram()
{
    QCoreApplication::exit(0);
}

void TamboroApplication::RebuildFilesMenu() {}
void TamboroApplication::RefreshPlaylistView() {}
bool TamboroApplication::MainWindowVisible() { return false; }
void TamboroApplication::SetMenuState(int32_t) {}
void TamboroApplication::SelectPlaylistItem(int32_t) {}
