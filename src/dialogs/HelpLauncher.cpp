/*
 * Opens help through a module loaded on demand, and hands other documents to the desktop. showHelp
 * asks helpModule for the module, makes a viewer for the owner and passes it to showHelpTopic.
 * openDocument turns a text into a URL according to its kind.
 */
#include "dialogs/HelpLauncher.h"

#include "dialogs/DocumentKind.h"
#include "dialogs/HelpFile.h"
#include "dialogs/HelpModule.h"
#include "platform/ModuleLoader.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace
{

// The help module, loaded with the first topic; null while it cannot be loaded.
const HelpModule* helpModule()
{
    try {
        return &moduleApi<HelpModule>(kHelpModuleFile, kHelpModuleEntry);
    } catch (const std::runtime_error& error) {
        qWarning("%s", error.what());
        return nullptr;
    }
}

} // namespace

void showHelp(Core& core, QWidget* owner, const std::string& topic, const std::string& folder)
{
    const HelpModule* module = helpModule();
    if (!module) {
        core.notifier.notify("Tamboro cannot show its help because a part of it, its help "
                             "module, could not be loaded. Reinstalling Tamboro should mend "
                             "this.");
        return;
    }
    // A viewer is made for each call and destroyed when showHelp returns.
    const std::unique_ptr<HelpViewer> viewer = module->makeViewer(owner);
    showHelpTopic(core, *viewer, folder, topic);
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
        // A relative path is made absolute against the current folder before it becomes a file
        // URL.
        url = QUrl::fromLocalFile(QFileInfo(QFile::decodeName(text.c_str())).absoluteFilePath());
        break;
    }
    QDesktopServices::openUrl(url);
}
