// Shows one of the laid-out windows over fakes for a look at it on a desktop, at whatever
// font and DPI the environment gives (QT_FONT_DPI, QT_SCALE_FACTOR):
//   laid_out_windows_demo hotkeys|volume|about|error
// It ends when the window closes.
#include "dialogs/AboutWindow.h"
#include "dialogs/ErrorWindow.h"
#include "hotkeys/Hotkeys.h"
#include "hotkeys/HotkeysWindow.h"
#include "playback/VolumeBalanceWindow.h"
#include "support/FakeHotkeyBackend.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("hotkeys");

    FakeCore fake;
    FakeHotkeyBackend backend;
    Hotkeys hotkeys(fake.core, backend);
    TempDir folder; // no theme sound in it

    QPointer<QWidget> window;
    if (kind == QLatin1String("hotkeys")) {
        window = new HotkeysWindow(fake.core, hotkeys, nullptr);
    } else if (kind == QLatin1String("volume")) {
        window = new VolumeBalanceWindow(fake.engine, nullptr);
    } else if (kind == QLatin1String("about")) {
        window = new AboutWindow(fake.core, nullptr, folder.path().string());
        window->setAttribute(Qt::WA_DeleteOnClose);
    } else if (kind == QLatin1String("error")) {
        window = new ErrorWindow(
            UnexpectedError{"Tamboro", 53, "File not found", 2},
            SystemInfo{"Debian GNU/Linux 12 (bookworm)", 6, 1, 0, "Germany", "German"},
            ErrorWindowActions{QString(), nullptr, nullptr});
        window->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        std::fprintf(stderr, "usage: laid_out_windows_demo hotkeys|volume|about|error\n");
        return 2;
    }
    window->show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (!window || window->isHidden())
            app.quit();
    });
    poll.start(100);
    return QApplication::exec();
}
