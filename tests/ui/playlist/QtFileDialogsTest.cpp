#include "playlist/QtFileDialogs.h"

#include "core/MediaFormats.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QMessageBox>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace
{

constexpr int kPatience = 20000;  // ms; an upper bound only, never an expected time
constexpr int kPollInterval = 10; // ms

// Runs `act` on the modal widget of type T as soon as it is shown, from the event loop of
// the dialog that shows it; gives up with a failure when none is shown within kPatience.
template <class T> void whenShown(std::function<void(T*)> act, int waited = 0)
{
    QTimer::singleShot(kPollInterval, [act, waited] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(w);
        else if (waited < kPatience)
            whenShown<T>(act, waited + kPollInterval);
        else
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " was shown";
    });
}

// What the dialog's accepting button does.
void accept(QDialog* dialog)
{
    dialog->accept();
}

void choose(QFileDialog* dialog, const std::filesystem::path& file)
{
    dialog->selectFile(QFile::decodeName(file.c_str()));
    accept(dialog);
}

TEST(QtFileDialogs, CancelGivesTheEmptyText)
{
    QtFileDialogs dialogs(nullptr);
    for (bool save : {false, true}) {
        whenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
        EXPECT_EQ(save ? dialogs.showSaveDialog(DialogKind::Playlists, "Select Playlist")
                       : dialogs.showOpenDialog(DialogKind::Playlists, "Select Playlist"),
                  "");
    }
}

TEST(QtFileDialogs, OpenShowsTitleAndFiltersAndGivesAnExistingFile)
{
    TempDir dir;
    const auto song = dir.write("song.mp3", "x");
    QtFileDialogs dialogs(nullptr);
    QString title;
    QStringList filters;
    QFileDialog::FileMode mode{};
    whenShown<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        filters = d->nameFilters();
        mode = d->fileMode();
        choose(d, song);
    });

    EXPECT_EQ(dialogs.showOpenDialog(DialogKind::MediaFiles, "Select Audio File"), song.string());
    EXPECT_EQ(title, "Select Audio File");
    EXPECT_EQ(filters,
              (QStringList{"Audio Files (*.wav *.mid *.midi *.mp3 *.mp2 *.wma *.ogg *.oga *.opus "
                           "*.flac *.m4a *.aac *.mpg *.mpeg *.avi *.mp4 *.webm *.mkv)",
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
    whenShown<QFileDialog>([&](QFileDialog* d) {
        filters = d->nameFilters();
        // First answer No: the dialog stays open; then Yes.
        whenShown<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            plain = box->textFormat() == Qt::PlainText;
            box->button(QMessageBox::No)->click();
        });
        choose(d, dir / "mylist");
        EXPECT_TRUE(d->isVisible());
        whenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        accept(d);
    });

    EXPECT_EQ(dialogs.showSaveDialog(DialogKind::Playlists, "Select Playlist"),
              (dir / "mylist").string());
    EXPECT_EQ(question, "mylist\nThis file does not exist.\nCreate the file?");
    EXPECT_TRUE(plain); // file names are shown as they are, never as markup
    EXPECT_EQ(filters, (QStringList{"Playlists (*.m3u *.m3u8 *.pls)", "Plain Text (*.txt)",
                                    "All Files (*)"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "mylist")); // the dialog only names it
}

TEST(QtFileDialogs, SaveOverAnExistingFileAsksNothing)
{
    TempDir dir;
    const auto list = dir.write("old.m3u", "x");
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
    whenShown<QFileDialog>([&](QFileDialog* d) { choose(d, list); });
    EXPECT_EQ(dialogs.showSaveDialog(DialogKind::Playlists, "Select Playlist"), list.string());
    EXPECT_FALSE(asked);
}

// The names the dialog lists in its folder once it has read it all: `expected` many.
std::set<std::string> listedNames(QFileDialog* dialog, size_t expected)
{
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    std::set<std::string> names;
    if (!view)
        return names;
    const bool complete = QTest::qWaitFor(
        [&] { return static_cast<size_t>(view->model()->rowCount(view->rootIndex())) >= expected; },
        kPatience);
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names.insert(
            view->model()->index(row, 0, view->rootIndex()).data().toString().toStdString());
    if (!complete)
        ADD_FAILURE() << "the dialog lists " << names.size() << " of " << expected << " files";
    return names;
}

// Every format the program plays is offered by the media filter, in either case; other files
// only under "All Files".
TEST(QtFileDialogs, TheMediaFilterOffersEveryFormat)
{
    TempDir dir;
    std::set<std::string> songs;
    for (const MediaFormat& format : mediaFormats()) {
        for (const std::string stem : {"song", "LOUD"}) {
            std::string name = stem + format.extension;
            if (stem == "LOUD")
                for (char& c : name)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            dir.write(name, "x");
            songs.insert(name);
        }
    }
    dir.write("cover.jpg", "x");
    dir.write("notes.txt", "x");
    FakeSettings settings;
    settings.values[{"Options", "Last Folder"}] = dir.path().string();
    QtFileDialogs dialogs(nullptr, &settings);
    std::set<std::string> offered;
    std::set<std::string> all;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        offered = listedNames(d, songs.size());
        d->selectNameFilter(d->nameFilters().last());
        all = listedNames(d, songs.size() + 2);
        d->reject();
    });
    EXPECT_EQ(dialogs.showOpenDialog(DialogKind::MediaFiles, "Select Audio File"), "");
    EXPECT_EQ(offered, songs);
    EXPECT_EQ(all.size(), songs.size() + 2);
}

// Both dialogs start where a file was last chosen, also in the next run (the settings file);
// a folder that is gone since is passed over.
TEST(QtFileDialogs, DialogsStartInTheFolderLastUsed)
{
    TempDir first;
    TempDir second;
    const auto song = second.write("song.mp3", "x");
    FakeSettings settings;
    settings.values[{"Options", "Last Folder"}] = first.path().string();
    QtFileDialogs dialogs(nullptr, &settings);
    QString startedIn;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        startedIn = d->directory().absolutePath();
        choose(d, song);
    });
    EXPECT_EQ(dialogs.showOpenDialog(DialogKind::MediaFiles, "Select Audio File"), song.string());
    EXPECT_EQ(startedIn.toStdString(), first.path().string());
    EXPECT_EQ((settings.values[{"Options", "Last Folder"}]), second.path().string());

    QtFileDialogs nextRun(nullptr, &settings);
    whenShown<QFileDialog>([&](QFileDialog* d) {
        startedIn = d->directory().absolutePath();
        d->reject();
    });
    EXPECT_EQ(nextRun.showSaveDialog(DialogKind::Playlists, "Select Playlist"), "");
    EXPECT_EQ(startedIn.toStdString(), second.path().string());
    EXPECT_EQ((settings.values[{"Options", "Last Folder"}]), second.path().string())
        << "a cancelled dialog keeps the folder";

    settings.values[{"Options", "Last Folder"}] = (second / "gone").string();
    whenShown<QFileDialog>([&](QFileDialog* d) {
        startedIn = d->directory().absolutePath();
        d->reject();
    });
    EXPECT_EQ(nextRun.showOpenDialog(DialogKind::Playlists, "Select Playlist"), "");
    EXPECT_NE(startedIn.toStdString(), (second / "gone").string());
}

} // namespace
