#include "app/CommandLine.h"
#include "app/ExitSignals.h"
#include "app/IniSettingsStore.h"
#include "app/QtPlatform.h"
#include "app/SessionFiles.h"
#include "app/TamboroApplication.h"
#include "desktop/SingleInstance.h"
#include "dialogs/ErrorWindowSink.h"
#include "dialogs/ModalWindows.h"

#include <QApplication>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace
{

// The options that answer at once, without a display or a player.
std::optional<int> answerOptions(const CommandLine& line)
{
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(usageText(defaultSettingsFile().string(), defaultSessionFolder()).c_str(),
                   stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(versionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::WrongOption:
        std::fputs(wrongOptionText(line.wrongOption).c_str(), stderr);
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    // glibc gives each thread that allocates at once a heap of its own, up to eight per core,
    // and what one frees only its own threads reuse: GStreamer's, the sound server's and the
    // workers that come and go would each keep a heap mostly idle. Two serve a tray player.
    mallopt(M_ARENA_MAX, 2);
    const CommandLine line = parseCommandLine(argumentsOf(argc, argv));
    if (const auto status = answerOptions(line))
        return *status;
    const NamedFiles named = sortNamedFiles(line.files);
    for (const std::string& refusal : named.refusals)
        std::fprintf(stderr, "tamboro: %s\n", refusal.c_str());

    // The tray menu at the icon, the messages at the corner and the key grabs need X11: on a
    // Wayland desktop the program runs through XWayland, and says so when told otherwise.
    const PlatformChoice platform =
        choosePlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"));
    std::fputs(platform.notice.c_str(), stderr);
    if (platform.refused)
        return 1;
    qputenv("QT_QPA_PLATFORM", platform.platform.c_str());

    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Tamboro");
    QApplication::setOrganizationName("Quorvane");
    QApplication::setQuitOnLastWindowClosed(false);
    ExitSignals exitSignals;

    // One player per session: a later start hands its files to the running one and ends.
    SingleInstance instance;
    if (instance.handOver(named.opened)) {
        for (const std::string& refusal : named.refusals)
            instance.tell(refusal);
        return 0;
    }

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
    for (const std::string& refusal : named.refusals)
        app->notifier().notify(refusal);
    app->start(named.opened);
    app->publishOnDesktop(instance);
    return QApplication::exec();
}
