// Shows the notification or the unexpected-error window for a look at them on a desktop:
//   notification_error_demo popup [message]   rises, waits for its timer or a click, then ends
//   notification_error_demo error             shows the error window; closing it ends without
//   restart notification_error_demo end-now           closes the error window at once through the
//   real end
#include "dialogs/ErrorWindow.h"
#include "dialogs/NotificationPopup.h"
#include "platform/Restart.h"
#include "platform/SystemInfoReader.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace
{

class PrintingSink final : public UnexpectedErrorSink
{
  public:
    void showUnexpectedError(const UnexpectedError& e) override
    {
        std::fprintf(stderr, "unexpected error %d: %s\n", e.number, e.description.c_str());
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("popup");

    if (mode == QLatin1String("end-now")) {
        ErrorWindow window(UnexpectedError{}, SystemInfo{},
                           ErrorWindowActions{QString(), nullptr, endProgramAtOnce});
        QTimer::singleShot(0, &window, &QDialog::accept);
        window.exec();
        std::puts("after the window");
        std::fflush(stdout);
        return 0;
    }
    if (mode == QLatin1String("error")) {
        UnexpectedError error{"Tamboro", 53, "File not found", 2};
        ErrorWindowActions actions{QString(), nullptr, [] { std::puts("end"); }};
        ErrorWindow window(error, readSystemInfo(), actions);
        window.exec();
        return 0;
    }

    PrintingSink sink;
    NotificationPopup popup(sink);
    // A slow rise and sink for screenshots taken in the middle of one.
    if (qEnvironmentVariableIsSet("NOTIFICATION_DEMO_ANIMATION_MS"))
        popup.setAnimationTime(std::chrono::milliseconds(
            qEnvironmentVariableIntValue("NOTIFICATION_DEMO_ANIMATION_MS")));
    const std::string message =
        argc > 2 ? argv[2]
                 : "The file \"/home/user/Music/Albums/Long Name/07 - A Song.mp3\" could not "
                   "be found.";
    popup.notify(message);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!popup.isOpen())
            QCoreApplication::quit();
    });
    poll.start(100);
    return QApplication::exec();
}
