#include "app/CommandLine.h"
#include "app/ExitSignals.h"
#include "app/IniSettingsStore.h"
#include "app/TamboroApplication.h"
#include "desktop/SingleInstance.h"
#include "dialogs/ErrorWindowSink.h"
#include "dialogs/ModalWindows.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    // Tray popups at the cursor and root-window key grabs need X11; on Wayland we run
    // through XWayland unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Tamboro");
    QApplication::setOrganizationName("Quorvane");
    QApplication::setQuitOnLastWindowClosed(false);
    ExitSignals exitSignals;

    // One player per session: a later start hands its playlist to the running one and ends.
    const std::string commandLine = joinArguments(argc, argv);
    const std::optional<std::string> mediaFile = mediaFileFromArguments(argc, argv);
    SingleInstance instance;
    if (instance.handOver(mediaFile ? mediaFile : playlistPathFromCommandLine(commandLine)))
        return 0;

    const auto settingsFile = defaultSettingsFile();
    const SettingsSetupResult setup = ensureSettingsFile(settingsFile);

    std::unique_ptr<TamboroApplication> app;
    bool endedBySignal = false;
    // Listening from here on: a logout while the unexpected-error window of a failed start
    // shows still ends the program cleanly.
    exitSignals.listen([&app, &endedBySignal] {
        endedBySignal = true;
        if (app)
            app->quit();
        else
            closeModalWindows(); // nothing but that window was made
    });
    ErrorWindowSink startupErrors;
    armHandler(startupErrors, [&] { app = std::make_unique<TamboroApplication>(settingsFile); });
    if (!app)
        return endedBySignal ? 0 : 1;
    if (const std::string message = settingsSetupMessage(settingsFile, setup); !message.empty()) {
        if (setup.damagedCopy.empty())
            app->settingsStore().markFailureTold();
        app->notifier().notify(message);
    }
    app->start(commandLine);
    if (mediaFile)
        app->openFromDesktop(*mediaFile); // added and played, as "Add File" does
    app->publishOnDesktop(instance);
    return QApplication::exec();
}
