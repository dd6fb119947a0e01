#include "dialogs/OwnedHelpViewer.h"

#include "dialogs/HelpWindow.h"

#include <QFile>

#include <memory>

bool OwnedHelpViewer::displayTopic(const std::string& helpFile, const std::string& topicPath)
{
    const QString file = QFile::decodeName(helpFile.c_str());
    const QString topic = QString::fromLocal8Bit(topicPath);
    HelpWindow* window = HelpWindow::openFor(owner_);
    // An open window of another help file (the file was replaced) is not reused.
    if (window && window->helpFile() != file) {
        window->close();
        window = nullptr;
    }
    if (!window) {
        auto fresh = std::make_unique<HelpWindow>(owner_);
        if (!fresh->open(file))
            return false;
        window = fresh.release(); // the owner, or the close, deletes it from now on
    }
    window->showTopic(topic);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}
