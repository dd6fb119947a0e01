#include "app/TamboroApplication.h"

#include "app/SessionKeeper.h"
#include "core/FilePaths.h"
#include "core/StreamUrl.h"
#include "desktop/BusCommands.h"
#include "desktop/MprisService.h"
#include "desktop/SingleInstance.h"
#include "dialogs/AboutWindow.h"
#include "dialogs/ErrorWindowSink.h"
#include "dialogs/HelpLauncher.h"
#include "dialogs/NotificationPopup.h"
#include "dialogs/SplashWindow.h"
#include "editor/PlaylistEditor.h"
#include "editor/WindowSettings.h"
#include "hotkeys/HotkeyNotice.h"
#include "hotkeys/Hotkeys.h"
#include "hotkeys/HotkeysWindow.h"
#include "hotkeys/SwitchingHotkeyBackend.h"
#include "platform/DesktopSession.h"
#include "platform/ModuleLoader.h"
#include "platform/QtUiQueue.h"
#include "platform/ScreenMetrics.h"
#include "platform/TwipsPerPixel.h"
#include "platform/dummy/DummyHotkeyBackend.h"
#include "platform/portal/PortalHotkeyBackend.h"
#include "platform/x11/X11HotkeyBackend.h"
#include "platform/x11/X11HotkeyFilter.h"
#include "playback/DeferredEngine.h"
#include "playback/SoundModule.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistFile.h"
#include "playlist/QtFileDialogs.h"
#include "playlist/ThreadedPlaylistLoader.h"
#include "tray/TrayIcon.h"

#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <malloc.h>

namespace
{

// The five hotkeys as the desktop's shortcut settings list them.
std::vector<PortalHotkeyBackend::Shortcut> portalShortcuts()
{
    std::vector<PortalHotkeyBackend::Shortcut> list;
    for (const HotkeyRow& row : kHotkeyRows)
        list.push_back({backendId(row.id), QString::fromLatin1(row.name),
                        QString::fromLatin1(row.description)});
    return list;
}

} // namespace

TamboroApplication::TamboroApplication(std::filesystem::path settingsFile)
    : errors_(std::make_unique<ErrorWindowSink>()),
      popup_([this] { return std::make_unique<NotificationPopup>(*errors_); }),
      uiQueue_(std::make_unique<QtUiQueue>()),
      engine_(std::make_unique<DeferredEngine>(
          [ui = QThread::currentThread()] {
              return moduleApi<SoundModule>(kSoundModuleFile, kSoundModuleEntry).makeEngine(ui);
          },
          [this](const std::string& reason) { soundUnavailable(reason); }, *uiQueue_)),
      transport_(playlist_, status_, random_, *engine_, popup_, *errors_),
      settings_(std::move(settingsFile), popup_), core_{playlist_, status_,    random_,
                                                        settings_, *engine_,   popup_,
                                                        *errors_,  transport_, streamNames_},
      playlistLoader_(std::make_unique<ThreadedPlaylistLoader>(*uiQueue_))
{
    core_.loader = playlistLoader_.get();
    engine_->reportFailuresTo(*errors_);
    std::unique_ptr<HotkeyBackend> first;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto x11 = std::make_unique<X11HotkeyBackend>();
        hotkeyFilter_ = std::make_unique<X11HotkeyFilter>(*x11);
        first = std::move(x11);
    } else {
        first = std::make_unique<DummyHotkeyBackend>();
    }
    hotkeyBackend_ = std::make_unique<SwitchingHotkeyBackend>(std::move(first));
    // On a Wayland session the desktop's portal may offer global shortcuts: asked without
    // waiting, with the key grabs in use meanwhile.
    if (waylandSession())
        PortalHotkeyBackend::askOffered(this, [this](bool offered) { usePortal(offered); });
    hotkeys_ = std::make_unique<Hotkeys>(core_, *hotkeyBackend_);
    session_ = std::make_unique<SessionKeeper>(core_, *uiQueue_);
    stationNamed_ = status_.stationChanged.connect([this](const std::string& name) {
        const int32_t current = playlist_.currentIndex();
        if (!name.empty() && playlist_.isEntry(current) && isStreamUrl(playlist_.entry(current)))
            streamNames_.setStationName(playlist_.entry(current), name);
    });
}

TamboroApplication::~TamboroApplication()
{
    // Windows still open at exit go without their closing steps.
    delete hotkeysWindow_.data();
    delete splash_.data();
    // The engine's announcements must not reach a half-destroyed application.
    transport_.detachFromEngine();
}

void TamboroApplication::soundUnavailable(const std::string& reason)
{
    qWarning("%s", reason.c_str());
    popup_.notify("Tamboro cannot play sound because a part of it, its sound module, could "
                  "not be loaded. Reinstalling Tamboro should mend this.");
}

Notifier& TamboroApplication::notifier()
{
    return popup_;
}

void TamboroApplication::start(const std::vector<std::string>& files)
{
    // Files named to play: the engine is made meanwhile, while the windows come up.
    if (!files.empty())
        engine_->prepare();
    runStartup(core_, *this, files);
    exitRequest_.setStartupOver();
    // Start-up reads settings, fonts and the session, and frees most of that again. glibc keeps
    // freed memory for later use, but a tray player mostly sits idle: it goes back at once.
    QTimer::singleShot(0, this, [] { malloc_trim(0); });
}

void TamboroApplication::publishOnDesktop(SingleInstance& instance)
{
    const auto openFile = [this](const std::string& path) {
        return openFromDesktop(std::vector{path});
    };
    mpris_ = MprisService::publish(core_, {[this] { showEditor(); }, [this] { quit(); }, openFile});
    instance.serve([this](const std::vector<std::string>& paths) { return openFromDesktop(paths); },
                   [this] { showEditor(); });
}

std::string TamboroApplication::openFromDesktop(const std::vector<std::string>& paths)
{
    // Checked now, so a caller on the bus hears of a playlist that cannot be read.
    std::string problems;
    std::vector<std::string> accepted;
    for (const std::string& path : paths) {
        const std::string problem = handOverProblem(path);
        if (problem.empty()) {
            accepted.push_back(path);
            continue;
        }
        core_.notifier.notify(problem);
        problems += (problems.empty() ? "" : " ") + problem;
    }
    if (accepted.empty())
        return problems;
    // Something will play: the engine is made meanwhile, off the UI thread.
    engine_->prepare();
    // A playlist that replaces the kept one loads at once; should it yield nothing, the kept
    // playlist still comes back, as it only gives way to a playlist already there.
    if (opensOntoKeptSession(accepted))
        session_->afterRestore([this, accepted] { openCheckedFiles(accepted); });
    else
        openCheckedFiles(accepted);
    return problems;
}

void TamboroApplication::openCheckedFiles(const std::vector<std::string>& paths)
{
    // Media files given together are added together, the first of them played.
    std::vector<std::string> media;
    for (const std::string& path : paths) {
        if (!isPlaylistFileName(path)) {
            media.push_back(path);
            continue;
        }
        openMediaFiles(core_, std::exchange(media, {}));
        openHandedOverPlaylist(core_, path);
    }
    openMediaFiles(core_, media);
}

void TamboroApplication::openFiles(const std::vector<std::string>& paths)
{
    openFromDesktop(paths);
}

void TamboroApplication::showSplash()
{
    splash_ = showSplashWindow(core_);
}

// The editor is made when first shown (most runs never show it), but volume and balance must
// hold from the start.
void TamboroApplication::restoreEditorSettings()
{
    if (editorOpen_)
        return;
    editorOpen_ = true;
    dialogs_ = std::make_unique<QtFileDialogs>(nullptr, &core_.settings);
    ignoreFailure([this] { restoreSound(core_.settings, core_.engine); });
}

PlaylistEditor& TamboroApplication::editor()
{
    if (!editor_) {
        editor_ = std::make_unique<PlaylistEditor>(core_, *dialogs_, showHelpFunction());
        dialogs_->setParent(editor_.get());
        editor_->restoreSettings();
        editor_->setStatusText(statusText_);
    }
    return *editor_;
}

void TamboroApplication::loadTrayWindow()
{
    if (!tray_)
        tray_ = std::make_unique<TrayIcon>(core_, *this, *dialogs_);
}

void TamboroApplication::buildTrayMenu()
{
    if (tray_)
        tray_->buildTrayMenu();
}

void TamboroApplication::registerHotkeys()
{
    ignoreFailure([this] {
        if (hotkeyFilter_)
            hotkeyFilter_->install();
    });
    hotkeys_->registerHotkeys();
    if (hotkeysUnavailable_ && hotkeys_->hotkeysRegistered())
        tellHotkeysUnavailableOnce(core_);
}

void TamboroApplication::usePortal(bool offered)
{
    if (offered) {
        // The grabs end before the backend they belong to.
        if (hotkeyFilter_)
            hotkeyFilter_->remove();
        hotkeyFilter_.reset();
        hotkeyBackend_->switchTo(std::make_unique<PortalHotkeyBackend>(portalShortcuts()));
        return;
    }
    hotkeysUnavailable_ = true;
    if (hotkeysWindow_)
        hotkeysWindow_->showUnavailableNotice(true);
    if (hotkeys_->hotkeysRegistered())
        tellHotkeysUnavailableOnce(core_);
}

void TamboroApplication::unregisterHotkeys()
{
    hotkeys_->unregisterHotkeys();
    ignoreFailure([this] {
        if (hotkeyFilter_)
            hotkeyFilter_->remove();
    });
}

void TamboroApplication::restoreSession()
{
    session_->restore();
}

void TamboroApplication::saveSession()
{
    session_->saveNow();
}

void TamboroApplication::saveEditorSettings()
{
    if (!editorOpen_)
        return;
    editorOpen_ = false; // nothing shows it again, not even while an error window is open
    armHandler(core_.errors, [this] {
        if (editor_)
            editor_->saveSettings();
        else
            saveUnmadeEditorSettings(core_.settings, core_.engine, primaryScreenScale(),
                                     primaryTwipsPerPixel());
    });
}

void TamboroApplication::closeEditor()
{
    editorOpen_ = false;
    if (editor_) {
        editor_->closeForGood();
        dialogs_->setParent(nullptr);
        editor_.reset();
    }
    // The editor holds the engine in the user's eyes: playback ends with it.
    transport_.detachFromEngine();
    engine_->stop();
}

void TamboroApplication::unloadTrayWindow()
{
    tray_.reset();
}

void TamboroApplication::endEventLoop()
{
    QCoreApplication::exit(0);
}

std::function<void(QWidget*, const std::string&)> TamboroApplication::showHelpFunction()
{
    return [this](QWidget* owner, const std::string& topic) { ::showHelp(core_, owner, topic); };
}

void TamboroApplication::showEditor()
{
    if (editorOpen_)
        editor().showAndRaise();
}

void TamboroApplication::showAbout()
{
    showAboutWindow(core_, editor_.get());
}

void TamboroApplication::showVolumeBalance()
{
    if (editorOpen_)
        editor().showVolumeBalance();
}

void TamboroApplication::showHotkeys()
{
    if (!hotkeysWindow_)
        hotkeysWindow_ = new HotkeysWindow(core_, *hotkeys_, [this](const std::string& topic) {
            ::showHelp(core_, hotkeysWindow_.data(), topic);
        });
    hotkeysWindow_->showUnavailableNotice(hotkeysUnavailable_);
    hotkeysWindow_->show();
    hotkeysWindow_->raise();
    hotkeysWindow_->activateWindow();
}

void TamboroApplication::showHelp(const std::string& topic)
{
    ::showHelp(core_, editor_.get(), topic);
}

void TamboroApplication::openDocument(const std::string& address)
{
    ::openDocument(address);
}

void TamboroApplication::quit()
{
    playlistLoader_->cancel(); // nothing of a load arrives on the way out
    exitRequest_.request();
}

void TamboroApplication::setStatusText(const std::string& text)
{
    statusText_ = text;
    if (editor_)
        editor_->setStatusText(text);
}
