#include "app/TamboroApplication.h"

#include "platform/x11/X11HotkeyBackend.h"
#include "hotkeys/HotkeysWindow.h"
#include "hotkeys/Hotkeys.h"
#include "platform/x11/X11HotkeyFilter.h"
#include "editor/PlaylistEditor.h"
#include "playback/GstPlayerEngine.h"
#include "playback/Transport.h"
#include "playlist/QtFileDialogs.h"
#include "playlist/PlaylistEditing.h"
#include "tray/TrayIcon.h"
#include "dialogs/ErrorWindowSink.h"
#include "dialogs/AboutWindow.h"
#include "dialogs/SplashWindow.h"
#include "dialogs/HelpLauncher.h"
#include "dialogs/NotificationPopup.h"

#include <QCoreApplication>

TamboroApplication::TamboroApplication(std::filesystem::path settingsFile)
    : errors_(std::make_unique<ErrorWindowSink>()),
      popup_(std::make_unique<NotificationPopup>(*errors_)),
      engine_(std::make_unique<GstPlayerEngine>()),
      settings_(std::move(settingsFile)),
      core_{state_, random_, settings_, *engine_, *this, *popup_, *errors_}
{
    engine_->PlayStateChange = [this](int32_t oldState, int32_t newState) {
        OnPlayStateChange(core_, oldState, newState);
    };
    engine_->EngineError = [this] { OnEngineError(core_); };
    hotkeyBackend_ = std::make_unique<X11HotkeyBackend>();
    hotkeys_ = std::make_unique<Hotkeys>(core_, *hotkeyBackend_);
    windowProc_ = std::make_unique<X11HotkeyFilter>(*hotkeyBackend_);
}

TamboroApplication::~TamboroApplication()
{
    // Windows still open at exit go without their closing steps.
    delete hotkeysWindow_.data();
    delete splash_.data();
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
    ::ExitProgram(*this);
}

void TamboroApplication::ShowSplash()
{
    splash_ = ShowSplashWindow(core_);
}

void TamboroApplication::LoadMainWindow()
{
    if (mainWindow_)
        return;
    dialogs_ = std::make_unique<QtFileDialogs>(nullptr);
    mainWindow_ = std::make_unique<PlaylistEditor>(core_, *dialogs_, ShowHelpFunction());
    dialogs_->SetParent(mainWindow_.get());
    mainWindow_->LoadFinished = [this] { windowProc_->Install(); };
    mainWindow_->Unloading = [this] { windowProc_->Remove(); };
    mainWindow_->Load();
}

void TamboroApplication::LoadTrayWindow()
{
    if (!tray_)
        tray_ = std::make_unique<TrayIcon>(core_, *this, *dialogs_,
                                          mainWindow_ ? mainWindow_->winId() : 0);
}

void TamboroApplication::BuildTrayMenu()
{
    if (tray_)
        tray_->BuildTrayMenu();
}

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
    if (!mainWindow_)
        return;
    mainWindow_->Unload();
    mainWindow_.reset();
    // The main window holds the engine in the user's eyes: playback ends with it.
    engine_->PlayStateChange = nullptr;
    engine_->EngineError = nullptr;
    engine_->Stop();
}

void TamboroApplication::UnloadTrayWindow()
{
    tray_.reset();
}

void TamboroApplication::EndProgram()
{
    QCoreApplication::exit(0);
}

void TamboroApplication::RebuildFilesMenu()
{
    if (tray_)
        tray_->RebuildFilesMenu();
}
void TamboroApplication::RefreshPlaylistView()
{
    if (mainWindow_)
        mainWindow_->RefreshPlaylistView();
}

bool TamboroApplication::MainWindowVisible()
{
    return mainWindow_ && mainWindow_->isVisible();
}

void TamboroApplication::SetMenuState(int32_t state)
{
    if (tray_)
        tray_->SetMenuState(state);
}

void TamboroApplication::SelectPlaylistItem(int32_t n)
{
    if (mainWindow_)
        mainWindow_->SelectPlaylistItem(n);
}

std::function<void(QWidget*, const std::string&)> TamboroApplication::ShowHelpFunction()
{
    return [this](QWidget* owner, const std::string& topic) { ::ShowHelp(core_, owner, topic); };
}

void TamboroApplication::ShowMain()
{
    if (mainWindow_)
        mainWindow_->ShowMain();
}

void TamboroApplication::ShowAbout()
{
    ShowAboutWindow(core_, mainWindow_.get());
}

void TamboroApplication::ShowVolumeBalance()
{
    if (mainWindow_)
        mainWindow_->ShowVolumeBalance();
}

void TamboroApplication::ShowHotkeys()
{
    if (!hotkeysWindow_)
        hotkeysWindow_ = new HotkeysWindow(core_, *hotkeys_, [this](const std::string& topic) {
            ::ShowHelp(core_, hotkeysWindow_.data(), topic);
        });
    hotkeysWindow_->show();
    hotkeysWindow_->raise();
    hotkeysWindow_->activateWindow();
}

void TamboroApplication::ShowHelp(const std::string& topic)
{
    ::ShowHelp(core_, mainWindow_.get(), topic);
}

void TamboroApplication::OpenDocument(const std::string& address)
{
    ::OpenDocument(address);
}

void TamboroApplication::ExitProgram()
{
    Exit();
}

void TamboroApplication::SetStatusText(const std::string& text)
{
    if (mainWindow_)
        mainWindow_->SetStatusText(text);
}
