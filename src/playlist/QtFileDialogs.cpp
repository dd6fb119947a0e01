#include "playlist/QtFileDialogs.h"

#include "core/FilePaths.h"
#include "core/SettingValues.h"
#include "playlist/DialogFilters.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace
{

// A save dialog that asks before it accepts the name of a file that does not exist yet.
class CreatePromptDialog : public QFileDialog
{
  public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (acceptMode() == AcceptSave && !files.isEmpty()) {
            const QFileInfo chosen(files.first());
            // A folder's name is not asked about: the dialog opens the folder instead.
            if (!chosen.exists() && !chosen.fileName().isEmpty()) {
                QMessageBox ask(QMessageBox::Question, windowTitle(),
                                chosen.fileName() + "\nThis file does not exist.\nCreate the file?",
                                QMessageBox::Yes | QMessageBox::No, this);
                ask.setTextFormat(Qt::PlainText); // a file name is no markup
                ask.setDefaultButton(QMessageBox::Yes);
                if (ask.exec() != QMessageBox::Yes)
                    return;
            }
        }
        QFileDialog::accept();
    }
};

QStringList nameFilters(DialogKind kind)
{
    QStringList filters;
    for (const std::string& f : toNameFilters(dialogFilter(kind)))
        filters << QString::fromStdString(f);
    return filters;
}

// The folder a dialog starts in: the stored one while it exists, else the dialog's own choice.
void startInLastFolder(QFileDialog& dialog, Settings* settings)
{
    if (!settings)
        return;
    const std::string folder = readText(*settings, setting::kLastFolder);
    const QString path = QFile::decodeName(QByteArray::fromStdString(folder));
    if (!folder.empty() && QFileInfo(path).isDir())
        dialog.setDirectory(path);
}

// Keeps the folder of the chosen file. A name with a line break cannot be kept in the
// settings file, so such a folder is not kept.
void keepFolder(const std::string& chosen, Settings* settings)
{
    if (!settings)
        return;
    const size_t slash = chosen.rfind('/');
    if (slash == std::string::npos)
        return;
    const std::string folder = slash == 0 ? std::string("/") : chosen.substr(0, slash);
    if (folder.find_first_of("\r\n") != std::string::npos)
        return;
    writeText(*settings, setting::kLastFolder, folder);
}

} // namespace

// Shows the dialog and gives the chosen path as the system's bytes, or the empty text.
std::string QtFileDialogs::run(DialogKind kind, const std::string& title, bool save)
{
    try {
        CreatePromptDialog dialog(parent_, QString::fromLocal8Bit(title));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        startInLastFolder(dialog, settings_);
        dialog.setNameFilters(nameFilters(kind));
        if (save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (dialog.exec() != QDialog::Accepted)
            return std::string();
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty())
            return std::string();
        const QByteArray path = QFile::encodeName(files.first());
        std::string result(path.constData(), static_cast<size_t>(path.size()));
        if (!save && !fileExists(result))
            return std::string();
        keepFolder(result, settings_);
        return result;
    } catch (...) {
        return std::string();
    }
}

std::string QtFileDialogs::showOpenDialog(DialogKind kind, const std::string& title)
{
    return run(kind, title, false);
}

std::string QtFileDialogs::showSaveDialog(DialogKind kind, const std::string& title)
{
    return run(kind, title, true);
}
