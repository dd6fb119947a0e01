#include "dialogs/HelpLauncher.h"

#include "dialogs/DocumentKind.h"
#include "dialogs/HelpFile.h"
#include "dialogs/HelpWindow.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace
{

// Opens help windows that belong to one owner.
class OwnedHelpViewer final : public HelpViewer
{
  public:
    explicit OwnedHelpViewer(QWidget* owner) : owner_(owner) {}

    bool displayTopic(const std::string& helpFile, const std::string& topicPath) override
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

  private:
    QPointer<QWidget> owner_;
};

} // namespace

void showHelp(Core& core, QWidget* owner, const std::string& topic, const std::string& folder)
{
    OwnedHelpViewer viewer(owner);
    showHelpTopic(core, viewer, folder, topic);
}

void openDocument(const std::string& text)
{
    // An empty text names nothing; as a path it would open the current folder.
    if (text.empty())
        return;
    QUrl url;
    switch (kindOfDocument(text)) {
    case DocumentKind::WebAddress:
    case DocumentKind::MailAddress:
        url = QUrl(QString::fromLocal8Bit(text), QUrl::TolerantMode);
        break;
    case DocumentKind::LocalFile:
        url = QUrl::fromLocalFile(QFileInfo(QFile::decodeName(text.c_str())).absoluteFilePath());
        break;
    }
    QDesktopServices::openUrl(url);
}
