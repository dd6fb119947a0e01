#include "playlist/QtFileDialogs.h"

#include "support/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` on the modal widget of type T as soon as it is shown.
template <class T>
void WhenShown(std::function<void(T*)> act)
{
    QTimer::singleShot(10, [act] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(w);
        else
            WhenShown<T>(act);
    });
}

// What the dialog's accepting button does.
void Accept(QDialog* dialog)
{
    dialog->accept();
}

void Choose(QFileDialog* dialog, const std::filesystem::path& file)
{
    dialog->selectFile(QFile::decodeName(file.c_str()));
    Accept(dialog);
}

TEST(QtFileDialogs, CancelGivesTheEmptyText)
{
    QtFileDialogs dialogs(nullptr);
    for (bool save : {false, true}) {
        WhenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
        EXPECT_EQ(save ? dialogs.ShowSaveDialog(2, "Select Playlist")
                       : dialogs.ShowOpenDialog(2, "Select Playlist"),
                  "");
    }
}

TEST(QtFileDialogs, OpenShowsTitleAndFiltersAndGivesAnExistingFile)
{
    TempDir dir;
    const auto song = dir.Write("song.mp3", "x");
    QtFileDialogs dialogs(nullptr);
    QString title;
    QStringList filters;
    QFileDialog::FileMode mode{};
    WhenShown<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        filters = d->nameFilters();
        mode = d->fileMode();
        Choose(d, song);
    });

    EXPECT_EQ(dialogs.ShowOpenDialog(1, "Select Audio File"), song.string());
    EXPECT_EQ(title, "Select Audio File");
    EXPECT_EQ(filters, (QStringList{
                           "Audio Files (*.wav *.mid *.midi *.mp3 *.mp2 *.mpg *.mpeg *.avi *.wma)",
                           "All Files (*)"}));
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
}

TEST(QtFileDialogs, SaveAsksBeforeCreatingANewFileAndAddsNoExtension)
{
    TempDir dir;
    QtFileDialogs dialogs(nullptr);
    QString question;
    bool plain = false;
    QStringList filters;
    WhenShown<QFileDialog>([&](QFileDialog* d) {
        filters = d->nameFilters();
        // First answer No: the dialog stays open; then Yes.
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            plain = box->textFormat() == Qt::PlainText;
            box->button(QMessageBox::No)->click();
        });
        Choose(d, dir / "mylist");
        EXPECT_TRUE(d->isVisible());
        WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        Accept(d);
    });

    EXPECT_EQ(dialogs.ShowSaveDialog(2, "Select Playlist"), (dir / "mylist").string());
    EXPECT_EQ(question, "mylist\nThis file does not exist.\nCreate the file?");
    EXPECT_TRUE(plain); // file names are shown as they are, never as markup
    EXPECT_EQ(filters, (QStringList{"Playlists (*.m3u)", "Plain Text (*.txt)", "All Files (*)"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "mylist")); // the dialog only names it
}

TEST(QtFileDialogs, SaveOverAnExistingFileAsksNothing)
{
    TempDir dir;
    const auto list = dir.Write("old.m3u", "x");
    QtFileDialogs dialogs(nullptr);
    bool asked = false;
    // Anything asked would block the choice: answer it, and remember that it was asked.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = true;
            box->reject();
        }
    });
    watch.start(50);
    WhenShown<QFileDialog>([&](QFileDialog* d) { Choose(d, list); });
    EXPECT_EQ(dialogs.ShowSaveDialog(2, "Select Playlist"), list.string());
    EXPECT_FALSE(asked);
}

} // namespace
