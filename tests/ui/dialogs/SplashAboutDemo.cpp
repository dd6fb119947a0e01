// Shows the splash, About or help window for a look at them on a desktop, with the real
// engine playing the theme sound from the build folder:
//   splash_about_demo splash          until the splash closes (4 s or a click)
//   splash_about_demo about           until the About window closes
//   splash_about_demo help [topic]    until the help window closes ("/index.html" by default)
// Settings written go to the console.
#include "dialogs/AboutWindow.h"
#include "dialogs/HelpLauncher.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/SplashWindow.h"
#include "playback/GstPlayerEngine.h"
#include "support/Fakes.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace
{

class PrintingSettings final : public FakeSettings
{
  public:
    void writeSetting(const std::string& section, const std::string& name,
                      const std::string& value) override
    {
        std::printf("setting [%s] %s=%s\n", section.c_str(), name.c_str(), value.c_str());
        std::fflush(stdout);
    }
};

class PrintingNotifier final : public Notifier
{
  public:
    void notify(const std::string& message) override
    {
        std::printf("notification: %s\n", message.c_str());
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("splash");
    const std::string folder = TAMBORO_BUILD_DIR;

    Playlist playlist;
    StreamNames streamNames;
    PlayStatus status;
    ScriptedRandom random;
    PrintingSettings settings;
    GstPlayerEngine engine;
    PrintingNotifier notifier;
    FakeErrorSink errors;
    Transport transport{playlist, status, random, engine, notifier, errors};
    Core core{playlist, status, random, settings, engine, notifier, errors, transport, streamNames};
    const auto stateChanged = engine.stateChanged.connect([](PlayState from, PlayState to) {
        std::printf("engine state %s -> %s\n", playStateName(from), playStateName(to));
        std::fflush(stdout);
    });
    const auto failed = engine.failed.connect([] {
        std::printf("engine error\n");
        std::fflush(stdout);
    });

    QPointer<QWidget> window;
    if (mode == QLatin1String("about")) {
        window = showAboutWindow(core, nullptr, folder);
    } else if (mode == QLatin1String("help")) {
        showHelp(core, nullptr, argc > 2 ? argv[2] : "/index.html", folder);
        window = HelpWindow::openFor(nullptr);
    } else {
        window = showSplashWindow(core, folder);
    }
    if (!window)
        return 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (!window || window->isHidden())
            app.quit();
    });
    poll.start(100);
    return app.exec();
}
