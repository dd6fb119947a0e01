#include "playlist/QtFileDialogs.h"

#include "core/FilePaths.h"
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

// Shows the dialog and gives the chosen path as the system's bytes, or the empty text.
std::string run(QWidget* parent, DialogKind kind, const std::string& title, bool save)
{
    try {
        CreatePromptDialog dialog(parent, QString::fromLocal8Bit(title));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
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
        return result;
    } catch (...) {
        return std::string();
    }
}

} // namespace

std::string QtFileDialogs::showOpenDialog(DialogKind kind, const std::string& title)
{
    return run(parent_, kind, title, false);
}

std::string QtFileDialogs::showSaveDialog(DialogKind kind, const std::string& title)
{
    return run(parent_, kind, title, true);
}
