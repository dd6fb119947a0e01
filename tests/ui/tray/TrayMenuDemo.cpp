// Shows the tray menu for a look on a real display: tray_menu_demo COUNT X Y [STATE]
// puts COUNT entries in the playlist (entry 3 the current one), pops the menu up at (X, Y)
// and stays for a minute.
// A negative X pops nothing: the tray icon opens the menu.
#include "support/Fakes.h"
#include "tray/TrayIcon.h"

#include <string>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace
{

class PrintingCommands : public TrayCommands
{
  public:
    void showEditor() override { std::cout << "ShowEditor" << std::endl; }
    void showAbout() override { std::cout << "ShowAbout" << std::endl; }
    void showVolumeBalance() override { std::cout << "ShowVolumeBalance" << std::endl; }
    void showHotkeys() override { std::cout << "ShowHotkeys" << std::endl; }
    void showHelp(const std::string& topic) override
    {
        std::cout << "ShowHelp " << topic << std::endl;
    }
    void openDocument(const std::string& a) override
    {
        std::cout << "OpenDocument " << a << std::endl;
    }
    void quit() override { QApplication::quit(); }
    void setStatusText(const std::string& text) override
    {
        std::cout << "Status " << text << std::endl;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const int count = argc > 1 ? std::atoi(argv[1]) : 0;
    const int x = argc > 2 ? std::atoi(argv[2]) : 100;
    const int y = argc > 3 ? std::atoi(argv[3]) : 100;
    // STATE: playing, stopped (the default) or paused.
    const std::string state = argc > 4 ? argv[4] : "stopped";

    FakeCore fake;
    std::vector<std::string> paths;
    for (int n = 1; n <= count; ++n)
        paths.push_back("/home/user/Music/Album " + std::to_string((n - 1) / 12 + 1) + "/Track " +
                        std::to_string(n) + " - Song & Dance.mp3");
    fake.setEntries(paths);
    PrintingCommands commands;
    NoDialogs dialogs;
    TrayIcon icon(fake.core, commands, dialogs);
    icon.buildTrayMenu();
    if (count > 0)
        fake.playlist.setCurrentIndex(std::min(count, 3)); // checked while playing or paused
    fake.status.set(state == "playing"  ? PlayState::Playing
                    : state == "paused" ? PlayState::Paused
                                        : PlayState::Stopped);
    if (x >= 0)
        QTimer::singleShot(300, [&] { icon.trayMenu().popUp(x, y); });
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}
