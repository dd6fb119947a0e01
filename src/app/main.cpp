#include "app/CommandLine.h"
#include "app/IniSettingsStore.h"
#include "app/TamboroApplication.h"

#include <QApplication>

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

    const auto settingsFile = DefaultSettingsFile();
    const SettingsSetupResult setup = EnsureSettingsFile(settingsFile);

    TamboroApplication app(settingsFile);
    if (!setup.damagedCopy.empty())
        app.Animate("The settings file was damaged. It was kept as " + setup.damagedCopy.string() +
                    " and the default settings are used.");
    app.Start(JoinArguments(argc, argv));
    return QApplication::exec();
}
