#include "dialogs/HelpLauncher.h"

#include "dialogs/DocumentKind.h"
#include "dialogs/HelpFile.h"
#include "dialogs/HelpModule.h"
#include "platform/ModuleLoader.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <stdexcept>

namespace
{

// Opens help through the help module, loaded with the first topic; while it cannot be
// loaded, no help file can be read as help.
class ModuleHelpViewer final : public HelpViewer
{
  public:
    explicit ModuleHelpViewer(QWidget* owner) : owner_(owner) {}

    bool displayTopic(const std::string& helpFile, const std::string& topicPath) override
    {
        using Entry = const HelpModule* (*)();
        const HelpModule* module = nullptr;
        try {
            module = reinterpret_cast<Entry>(moduleEntry(kHelpModuleFile, kHelpModuleEntry))();
        } catch (const std::runtime_error&) {
            return false;
        }
        return module && module->makeViewer(owner_)->displayTopic(helpFile, topicPath);
    }

  private:
    QWidget* owner_;
};

} // namespace

void showHelp(Core& core, QWidget* owner, const std::string& topic, const std::string& folder)
{
    ModuleHelpViewer viewer(owner);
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
