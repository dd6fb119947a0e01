/*
 * Drives the playlist editor over a real Playlist, Transport and Core, with fakes for the engine,
 * settings, notifier and error sink, and a threaded loader whose batches reach the window through
 * a Qt queue. Tests act as a user would, through toolbar actions found by object name, the view's
 * selection model and synthetic drag and drop events. They then check the playlist, the file the
 * engine was given, the view's rows and row signals, and the values written to settings. Window
 * geometry is stored in twips, converted through twipsPerPixelX/Y and twipsText, and two
 * subclasses let a test make engine reads or setting writes throw.
 */
#include "editor/PlaylistEditor.h"

#include "editor/WindowSettings.h"
#include "platform/Artwork.h"
#include "platform/QtUiQueue.h"
#include "platform/TwipsPerPixel.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace
{

// An engine that can fail where the editor reads it.
class FailingEngine : public FakeEngine
{
  public:
    // Off by default, so the engine behaves as the plain fake until a test turns it on.
    bool failState = false;
    PlayState playState() override
    {
        // playState is read by the editor's position timer, so a tick with this set throws into
        // the editor.
        if (failState)
            throw std::runtime_error("engine gone");
        return FakeEngine::playState();
    }
};

class FailingSettings : public FakeSettings
{
  public:
    // When set, every write throws before anything reaches values.
    bool failWrites = false;
    void writeSetting(const std::string& section, const std::string& name,
                      const std::string& value) override
    {
        if (failWrites)
            throw std::runtime_error("disk full");
        FakeSettings::writeSetting(section, name, value);
    }
};

// Members are built in declaration order, so playlist, engine, settings and the rest exist before
// the loader, transport and core that hold them, and the form comes last, so it is destroyed
// first.
class EditorTest : public ::testing::Test
{
  protected:
    // Writes a one-byte file into the temporary folder and returns its full path, giving tests
    // entries that exist on disk.
    std::string media(const std::string& name) { return dir.write(name, "x").string(); }
    void setEntries(const std::vector<std::string>& paths) { playlist.assign(paths); }
    // entry is 1-based like the playlist's numbering, so entry 2 selects row 1; ClearAndSelect
    // with Rows replaces any selection with that whole row.
    void select(int entry)
    {
        form.playlistView()->selectionModel()->select(
            form.playlistView()->model()->index(entry - 1, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QImage imageOf(int row)
    {
        // The icon of column 0, rendered at 16 by 16 so it can be compared pixel for pixel with an
        // artwork icon rendered the same way.
        const QVariant icon = form.playlistView()->model()->index(row, 0).data(Qt::DecorationRole);
        return icon.value<QIcon>().pixmap(16, 16).toImage();
    }
    // Presses the toolbar button whose picture is named `key`.
    void press(const char* key)
    {
        // Separators carry an empty object name, so they never match a key.
        for (QAction* action : form.toolbar()->actions())
            if (action->objectName() == QLatin1String(key)) {
                action->trigger();
                return;
            }
        // A missing button fails the test instead of passing without doing anything.
        ADD_FAILURE() << "no button " << key;
    }
    void doubleClick(int row)
    {
        // Emits the view's signal directly; a row of -1 gives an invalid index, which is how the
        // tests try a double-click on nothing.
        Q_EMIT form.playlistView()->doubleClicked(form.playlistView()->model()->index(row, 0));
    }
    QString text(int row, int column)
    {
        return form.playlistView()->model()->index(row, column).data().toString();
    }
    // Sends a drag-enter and then a drop to the view's viewport, as a real drag would; when the
    // enter is refused no drop is sent and false is returned.
    bool drop(const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QWidget* viewport = form.playlistView()->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        // The editor must answer every drop it takes as a copy.
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        return drop.isAccepted();
    }
    std::string stored(const char* section, const char* name)
    {
        // Reports a missing key as "(none)", so it reads differently from a stored empty value in
        // a failure message.
        auto it = settings.values.find({section, name});
        return it == settings.values.end() ? "(none)" : it->second;
    }

    TempDir dir;
    Playlist playlist;
    StreamNames streamNames;
    PlayStatus status;
    ScriptedRandom random;
    FailingSettings settings;
    FailingEngine engine;
    FakeNotifier notifier;
    FakeErrorSink errors;
    // Small batches: a short list still reaches the view in several of them.
    QtUiQueue ui;
    ThreadedPlaylistLoader loader{ui, 2};
    Transport transport{playlist, status, random, engine, notifier, errors};
    // Handing the core the loader makes dropped playlist files load through it in batches; tests
    // then wait until loading() turns false.
    Core core{playlist, status, random,    settings,    engine,
              notifier, errors, transport, streamNames, &loader};
    NoDialogs dialogs;
    PlaylistEditor form{core, dialogs};
};

// The toolbar holds eleven actions: eight buttons and three separators.
TEST_F(EditorTest, CaptionToolbarAndColumns)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tamboro"));
    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_EQ(form.toolbar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    const std::pair<const char*, const char*> buttons[] = {
        {"Play", "play"}, {"", ""},         {"Add", "add"},   {"Remove", "remove"},
        {"", ""},         {"Up", "up"},     {"Down", "down"}, {"Sort", "sort"},
        {"", ""},         {"Save", "save"}, {"Open", "open"},
    };
    const QList<QAction*> actions = form.toolbar()->actions();
    ASSERT_EQ(actions.size(), 11);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const auto& [caption, key] = buttons[i];
        // The separators are the entries with an empty key, and only they have no icon.
        EXPECT_EQ(actions[i]->isSeparator(), *key == 0);
        EXPECT_EQ(actions[i]->text().toStdString(), caption);
        EXPECT_EQ(actions[i]->objectName().toStdString(), key);
        EXPECT_EQ(actions[i]->icon().isNull(), *key == 0);
    }

    // Entry 7 is Sort; its button has a menu arrow beside it, so its main part sorts and the arrow
    // opens the menu.
    auto* sort = qobject_cast<QToolButton*>(form.toolbar()->widgetForAction(actions[7]));
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_NE(sort->menu(), nullptr);
    const QList<QAction*> items = sort->menu()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), QStringLiteral("By whole path"));
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("path"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("By file name only"));
    EXPECT_EQ(items[1]->objectName(), QStringLiteral("filename"));
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3]->text(), QStringLiteral("Randomize"));
    EXPECT_EQ(items[3]->objectName(), QStringLiteral("randomize"));

    QAbstractItemModel* model = form.playlistView()->model();
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QString());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("File"));
    EXPECT_EQ(form.playlistView()->header()->sectionSize(0), 75);
    form.show();
    // The file column takes the view's width less 105 pixels: for a view 400 wide it gets 295.
    EXPECT_EQ(form.playlistView()->header()->sectionSize(1), form.playlistView()->width() - 105);
}

// The selection follows the row number across a new list, and the play icon marks the current
// entry.
TEST_F(EditorTest, ANewPlaylistKeepsTheSelectionByPositionAndMarksTheCurrentEntry)
{
    setEntries({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    select(2);
    playlist.setCurrentIndex(3);
    setEntries({"/m/a.mp3", "/m/other.mp3", "/m/c.mp3"});

    EXPECT_EQ(form.selectedEntry(), 2);
    const QImage play =
        artworkIcon(QStringLiteral("editor"), QStringLiteral("play")).pixmap(16, 16).toImage();
    const QImage file =
        artworkIcon(QStringLiteral("editor"), QStringLiteral("file")).pixmap(16, 16).toImage();
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(text(row, 0), QString::number(row + 1));
        // Row 2 holds entry 3, the current one, so only it shows the play icon.
        EXPECT_EQ(imageOf(row), row == 2 ? play : file) << row;
    }
    EXPECT_EQ(text(1, 1), QStringLiteral("/m/other.mp3"));

    // The remembered position is gone: nothing is selected.
    setEntries({"/m/a.mp3"});
    // Entry 2 no longer exists in the one-entry list, so 0 reports no selection.
    EXPECT_EQ(form.selectedEntry(), 0);
    // A stale current index marks nothing.
    EXPECT_EQ(imageOf(0), file);
}

// One row added, removed or moved is one row for the views: the list is never rebuilt
// for it, and the selection stays with the row it was on.
TEST_F(EditorTest, OneRowChangesReachTheListAsOneRow)
{
    const std::string a = media("a"), b = media("b"), c = media("c");
    setEntries({a, b, c});
    QAbstractItemModel* model = form.playlistView()->model();
    std::vector<std::string> heard;
    const auto log = [&heard](const char* what) {
        return [&heard, what] { heard.push_back(what); };
    };
    // Logs each kind of row signal, to show that single changes never reset the model.
    QObject::connect(model, &QAbstractItemModel::modelReset, &form, log("reset"));
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &form, log("inserted"));
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &form, log("removed"));
    QObject::connect(model, &QAbstractItemModel::rowsMoved, &form, log("moved"));

    select(3);
    // Appending after the selected entry inserts one row and leaves the selection on entry 3.
    playlist.append(media("d"));
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(form.selectedEntry(), 3);
    // Up swaps entries 2 and 3, moving c to row 1, and the selection goes with it to entry 2.
    press("up");
    EXPECT_EQ(form.selectedEntry(), 2) << "the moved entry keeps the selection";
    EXPECT_EQ(text(1, 1).toStdString(), c);
    EXPECT_EQ(text(2, 1).toStdString(), b);
    // Remove takes the selected c away; b moves up into entry 2, which stays selected.
    press("remove");
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(text(1, 1).toStdString(), b);
    EXPECT_EQ(form.selectedEntry(), 2) << "the selection stays at its place";
    // Exactly one signal per change, in order, with no reset.
    EXPECT_EQ(heard, (std::vector<std::string>{"inserted", "moved", "removed"}));
}

// A playlist file reaches the list batch by batch: the first entry replaces the old rows and
// plays, and each later batch is one range of rows.
TEST_F(EditorTest, ALoadedPlaylistArrivesAsRangesOfRows)
{
    setEntries({media("old.mp3")});
    std::vector<std::string> files;
    std::string content;
    for (const char* name : {"1.mp3", "2.mp3", "3.mp3", "4.mp3", "5.mp3", "6.mp3"}) {
        files.push_back(media(name));
        // Each path goes on its own line ended by CR LF.
        content += files.back() + "\r\n";
    }
    const std::string list = dir.write("list.m3u", content).string();
    QAbstractItemModel* model = form.playlistView()->model();
    std::vector<std::string> heard;
    QObject::connect(model, &QAbstractItemModel::modelReset, &form,
                     [&] { heard.push_back("reset:" + std::to_string(model->rowCount())); });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &form,
                     [&](const QModelIndex&, int first, int last) {
                         heard.push_back("rows:" + std::to_string(first) + "-" +
                                         std::to_string(last));
                     });

    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(list))}));
    // qWaitFor runs the event loop while waiting, so the queued batches are delivered before the
    // checks.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !loader.loading(); }));

    // With batches of two, the first file replaces the old entry through a reset to one row, and
    // the other five arrive as 0-based rows 1-2, 3-4 and then the single row 5.
    EXPECT_EQ(heard, (std::vector<std::string>{"reset:1", "rows:1-2", "rows:3-4", "rows:5-5"}));
    EXPECT_EQ(playlist.entries(), files);
    EXPECT_EQ(model->rowCount(), 6);
    // The list's first entry plays and becomes current entry 1.
    EXPECT_EQ(engine.fileName, files[0]);
    EXPECT_EQ(playlist.currentIndex(), 1);
    // A clean load sends no notification.
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(EditorTest, ButtonsWithAndWithoutASelection)
{
    struct Case {
        const char* key;
        // Entries are 1-based; up on entry 1 and down on entry 3 are at the ends and change
        // nothing.
        int selected; // 0: none
        std::vector<std::string> order;
        int selectedAfter;
        std::string played; // the file the engine was given, "" for none
    };
    const Case cases[] = {
        {"play", 0, {"a", "b", "c"}, 0, ""},   {"play", 2, {"a", "b", "c"}, 2, "b"},
        {"remove", 0, {"a", "b", "c"}, 0, ""}, {"remove", 2, {"a", "c"}, 2, ""},
        {"up", 0, {"a", "b", "c"}, 0, ""},     {"up", 2, {"b", "a", "c"}, 1, ""},
        {"up", 1, {"a", "b", "c"}, 1, ""},     {"down", 0, {"a", "b", "c"}, 0, ""},
        {"down", 2, {"a", "c", "b"}, 3, ""},   {"down", 3, {"a", "b", "c"}, 3, ""},
    };
    const std::string a = media("a"), b = media("b"), c = media("c");
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.key) + " " + std::to_string(k.selected));
        setEntries({a, b, c});
        // Current index 0 means the play button can only play the selected entry.
        playlist.setCurrentIndex(0);
        // Clearing the engine's file before each press means only that press shows.
        engine.fileName.clear();
        form.playlistView()->clearSelection();
        if (k.selected)
            select(k.selected);
        press(k.key);

        std::vector<std::string> order;
        // Only file names are compared, since every entry is in the same temporary folder.
        for (int i = 1; i <= playlist.count(); ++i)
            order.push_back(std::filesystem::path(playlist.entry(i)).filename());
        EXPECT_EQ(order, k.order);
        EXPECT_EQ(form.selectedEntry(), k.selectedAfter);
        // The expected file is the played name joined to the temporary folder.
        EXPECT_EQ(engine.fileName, k.played.empty() ? "" : (dir / k.played).string());
        // After each press the view has one row per playlist entry.
        EXPECT_EQ(form.playlistView()->model()->rowCount(), playlist.count());
    }
    EXPECT_TRUE(errors.errors.empty());
}

TEST_F(EditorTest, DoubleClickPlaysTheSelectedEntry)
{
    // With no entries and no selection a double-click plays nothing, so the engine is never
    // called.
    doubleClick(-1); // an empty playlist: nothing
    setEntries({media("a"), media("b")});
    doubleClick(-1); // no selection: nothing
    EXPECT_TRUE(engine.calls.empty());
    select(2);
    // Row 1 is entry 2: it plays, becomes current and gets the play icon.
    doubleClick(1);
    EXPECT_EQ(engine.fileName, (dir / "b").string());
    EXPECT_EQ(playlist.currentIndex(), 2);
    EXPECT_EQ(
        imageOf(1),
        artworkIcon(QStringLiteral("editor"), QStringLiteral("play")).pixmap(16, 16).toImage());
}

TEST_F(EditorTest, SortButtonAndItsMenu)
{
    const std::vector<std::string> entries{"/d2/b.mp3", "/d1/c.mp3", "/d3/a.mp3"};
    auto triggered = [&](QAction* action) {
        setEntries(entries);
        action->trigger();
        return playlist.entries();
    };
    const QList<QAction*> actions = form.toolbar()->actions();
    QMenu* menu = qobject_cast<QToolButton*>(form.toolbar()->widgetForAction(actions[7]))->menu();
    const std::vector<std::string> byName{"/d3/a.mp3", "/d2/b.mp3", "/d1/c.mp3"};
    const std::vector<std::string> byPath{"/d1/c.mp3", "/d2/b.mp3", "/d3/a.mp3"};
    // The Sort button itself sorts by file name, the same as the menu's second item.
    EXPECT_EQ(triggered(actions[7]), byName); // the button itself
    EXPECT_EQ(triggered(menu->actions()[0]), byPath);
    EXPECT_EQ(triggered(menu->actions()[1]), byName);
    // The shuffle's order comes from ScriptedRandom, so only the set of entries is compared,
    // sorted by path.
    auto shuffled = triggered(menu->actions()[3]);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, byPath); // the same entries in some order
    // The view's first row follows the playlist after the shuffle.
    EXPECT_EQ(text(0, 1).toStdString(), playlist.entry(1));
}

TEST_F(EditorTest, DroppedMediaFilesAreAppendedAndTheLastPlays)
{
    setEntries({media("old.mp3")});
    const std::string a = media("a.mp3"), b = media("b.wav"), c = media("c.mid");
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(a)),
                      QUrl::fromLocalFile(QString::fromStdString(b)),
                      QUrl::fromLocalFile(QString::fromStdString(c))}));
    // The three files are appended after the old entry, which stays first.
    EXPECT_EQ(playlist.count(), 4);
    EXPECT_EQ(playlist.entry(2), a);
    // The last dropped file, entry 4, becomes current and plays.
    EXPECT_EQ(playlist.currentIndex(), 4);
    EXPECT_EQ(engine.fileName, c);
    EXPECT_EQ(form.playlistView()->model()->rowCount(), 4);
}

TEST_F(EditorTest, DroppedPlaylistFileReplacesThePlaylist)
{
    const std::string a = media("a.mp3"), x = media("x.mp3");
    const std::string list = dir.write("list.m3u", x + "\r\n").string();
    // A playlist among the dropped files replaces the whole list with its contents; a.mp3 and
    // z.mp3 dropped with it are not kept.
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(a)),
                      QUrl::fromLocalFile(QString::fromStdString(list)),
                      QUrl::fromLocalFile(QString::fromStdString(media("z.mp3")))}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !loader.loading(); }));
    EXPECT_EQ(playlist.entries(), (std::vector<std::string>{x}));
    EXPECT_EQ(engine.fileName, x);
    EXPECT_EQ(text(0, 1).toStdString(), x);
}

// A name that is not UTF-8 (here Latin-1 "été") is opened by its own bytes, and the list and
// the status line show it readably.
TEST_F(EditorTest, NamesThatAreNotUtf8KeepTheirBytesAndShowAsLatin1)
{
    const std::string odd = media("\xE9t\xE9.mp3");
    const QString shown =
        QString::fromStdString(dir.path().string()) + QStringLiteral("/\u00E9t\u00E9.mp3");
    // A file manager sends the name's bytes percent-encoded.
    const QByteArray folder =
        QUrl::fromLocalFile(QString::fromStdString(dir.path().string())).toEncoded();
    // The name's bytes are percent-encoded, and the entry must hold those same bytes, not a UTF-8
    // form of them.
    EXPECT_TRUE(drop({QUrl::fromEncoded(folder + "/%E9t%E9.mp3")}));
    EXPECT_EQ(playlist.entries(), std::vector<std::string>{odd});
    EXPECT_EQ(engine.fileName, odd);
    EXPECT_EQ(text(0, 1), shown);
    EXPECT_EQ(form.playlistView()->model()->index(0, 1).data(Qt::ToolTipRole).toString(), shown);
    // The status line shows the same Latin-1 reading as the list.
    form.setStatusText(odd);
    EXPECT_EQ(form.statusText()->text(), shown);
    form.setStatusText("/m/\xC3\xA9t\xC3\xA9.mp3"); // UTF-8 stays UTF-8
    EXPECT_EQ(form.statusText()->text(), QStringLiteral("/m/\u00E9t\u00E9.mp3"));
}

// Local files and http(s) streams are taken; other links are refused.
TEST_F(EditorTest, DropsWithoutLocalFilesOrStreamsAreRefused)
{
    // With no local file and no http(s) stream in the drop, the drag-enter is refused and nothing
    // changes.
    EXPECT_FALSE(drop({QUrl(QStringLiteral("ftp://example.org/a.mp3")),
                       QUrl(QStringLiteral("smb://server/share/b.mp3"))}));
    EXPECT_EQ(playlist.count(), 0);
    EXPECT_TRUE(engine.calls.empty());
    // A mixed drop is taken, keeping only the stream; its row shows the address without the
    // scheme.
    EXPECT_TRUE(drop({QUrl(QStringLiteral("ftp://example.org/a.mp3")),
                      QUrl(QStringLiteral("https://radio.example.org/live"))}));
    EXPECT_EQ(playlist.entries(), std::vector<std::string>{"https://radio.example.org/live"});
    EXPECT_EQ(text(0, 1), QStringLiteral("radio.example.org/live"));
}

TEST_F(EditorTest, RestoreSettingsTakesEachValueOnItsOwn)
{
    const double tx = twipsPerPixelX(form), ty = twipsPerPixelY(form);
    form.move(40, 50);
    // A value that is not a number is skipped, and the other three still apply.
    settings.values[{"Window", "Window Left"}] = "wide";
    // Positions are stored in twips: at 96 DPI a pixel is 15 twips, so 120 pixels are stored as
    // 1800.
    settings.values[{"Window", "Window Top"}] = twipsText(120 * ty);
    settings.values[{"Window", "Window Width"}] = twipsText(400 * tx);
    settings.values[{"Window", "Window Height"}] = twipsText(300 * ty);
    form.restoreSettings();

    EXPECT_EQ(form.frameGeometry().x(), 40); // no number: the left edge stays
    EXPECT_EQ(form.frameGeometry().y(), 120);
    EXPECT_EQ(form.size(), QSize(400, 300));
    // Restoring places the window without showing it.
    EXPECT_FALSE(form.isVisible());
}

TEST_F(EditorTest, RestoreSettingsKeepsAStoredPlaceOnAScreen)
{
    const double tx = twipsPerPixelX(form), ty = twipsPerPixelY(form);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QPoint stored;
        QPoint expected;
    };
    // A window partly on a screen stays; one left of every screen moves to the screen's left edge;
    // one below every screen moves up so its 300-pixel height ends at the screen's bottom, its top
    // at bottom + 1 - 300.
    const Case cases[] = {
        {"on the screen", {60, 70}, {60, 70}},
        {"partly on it", {screen.right() - 50, 70}, {screen.right() - 50, 70}},
        {"left of every screen", {-5000, 70}, {screen.left(), 70}},
        {"below every screen", {60, screen.bottom() + 3000}, {60, screen.bottom() + 1 - 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.values[{"Window", "Window Left"}] = twipsText(c.stored.x() * tx);
        settings.values[{"Window", "Window Top"}] = twipsText(c.stored.y() * ty);
        settings.values[{"Window", "Window Width"}] = twipsText(400 * tx);
        settings.values[{"Window", "Window Height"}] = twipsText(300 * ty);
        form.restoreSettings();
        EXPECT_EQ(form.frameGeometry().topLeft(), c.expected);
        EXPECT_EQ(form.size(), QSize(400, 300));
    }
}

// The window may come long after start: the volume and balance the user has set since must
// not jump back to the stored ones.
TEST_F(EditorTest, RestoreSettingsLeavesVolumeAndBalanceAlone)
{
    settings.values[{"Options", "Volume"}] = "-700";
    // These stored values must not reach the engine.
    settings.values[{"Options", "Balance"}] = "300";
    engine.volumeLevel = -100;
    engine.balanceLevel = 25;
    form.restoreSettings();
    EXPECT_EQ(engine.volumeLevel, -100);
    EXPECT_EQ(engine.balanceLevel, 25);
    EXPECT_TRUE(errors.errors.empty());
}

TEST_F(EditorTest, FailuresOfTheTimerAndTheCloseGoToTheErrorWindow)
{
    form.showAndRaise();
    engine.failState = true;
    // The timer's tick reads the play state, which throws; the exception's message reaches the
    // error sink.
    form.onPositionTimer();
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(errors.errors[0].description, "engine gone");

    settings.failWrites = true;
    // A close whose settings write throws still hides the window, and that failure is reported
    // too.
    form.close();
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(errors.errors.size(), 2u);
    EXPECT_EQ(errors.errors[1].description, "disk full");
}

TEST_F(EditorTest, SelectPlaylistItemSelectsByNumber)
{
    setEntries({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    // Numbers are 1-based like the playlist's; 4 and 0 lie outside the three entries and leave the
    // selection alone.
    form.selectPlaylistItem(3);
    EXPECT_EQ(form.selectedEntry(), 3);
    form.selectPlaylistItem(4); // no such item: the selection stays
    form.selectPlaylistItem(0);
    EXPECT_EQ(form.selectedEntry(), 3);
}

TEST_F(EditorTest, FirstStartKeepsTheDesignedSize)
{
    const QSize designed = form.size();
    // With nothing stored the window keeps this size, and restoring leaves the engine's volume as
    // it was.
    EXPECT_EQ(designed, QSize(483, 372)); // at the offscreen screen's 96 DPI
    engine.volumeLevel = -300;
    form.restoreSettings();
    EXPECT_EQ(form.size(), designed);
    EXPECT_EQ(engine.volumeLevel, -300);
}

TEST_F(EditorTest, CloseHidesAndSavesGeometryOnlyInTheNormalState)
{
    const double tx = twipsPerPixelX(form);
    form.showAndRaise();
    form.move(30, 45);
    form.resize(420, 310);
    engine.volumeLevel = -1500;
    engine.balanceLevel = -20;
    form.close();
    EXPECT_FALSE(form.isVisible());
    // The left edge is stored from the frame's position, not the widget's.
    EXPECT_EQ(stored("Window", "Window Left"), twipsText(form.frameGeometry().x() * tx));
    EXPECT_EQ(stored("Window", "Window Width"), twipsText(420 * tx));
    EXPECT_EQ(stored("Options", "Volume"), "-1500");
    EXPECT_EQ(stored("Options", "Balance"), "-20");

    settings.values.clear();
    form.showAndRaise();
    EXPECT_TRUE(form.isVisible());
    form.showMaximized();
    engine.volumeLevel = -10;
    // A maximized window stores volume and balance but no geometry.
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(stored("Window", "Window Left"), "(none)");
    EXPECT_EQ(stored("Window", "Window Width"), "(none)");
    EXPECT_EQ(stored("Options", "Volume"), "-10");

    settings.values.clear();
    form.showMinimized();
    form.close();
    EXPECT_EQ(stored("Window", "Window Height"), "(none)");
    // Balance is written again from the engine, which still holds -20, while a minimized window
    // stores no height.
    EXPECT_EQ(stored("Options", "Balance"), "-20");
}

TEST_F(EditorTest, NeverShownWindowLeavesItsPlaceToTheWindowManager)
{
    // Never shown, the window stores no place but still stores its size.
    form.saveSettings();
    EXPECT_EQ(stored("Window", "Window Left"), "(none)");
    EXPECT_EQ(stored("Window", "Window Top"), "(none)");
    EXPECT_NE(stored("Window", "Window Width"), "(none)");
}

TEST_F(EditorTest, ExitSavesOnceMoreAndLetsTheWindowGo)
{
    form.showAndRaise();
    engine.volumeLevel = -900;
    // An explicit save writes both the options and the place of a shown window.
    form.saveSettings();
    EXPECT_EQ(stored("Options", "Volume"), "-900");
    EXPECT_NE(stored("Window", "Window Left"), "(none)");

    settings.values.clear();
    // After this, a close is accepted, so it ends the window instead of hiding it, and nothing is
    // stored.
    form.closeForGood();
    EXPECT_FALSE(form.isVisible());
    // A close now ends the window instead of hiding it, and saves nothing more.
    QCloseEvent close;
    QApplication::sendEvent(&form, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_TRUE(settings.values.empty());
}

TEST_F(EditorTest, StatusTextClearsWhenTheWindowIsActivated)
{
    form.setStatusText("/music/a song.mp3");
    EXPECT_EQ(form.statusText()->text(), QStringLiteral("/music/a song.mp3"));
    form.show();
    // Activating the window clears the status line.
    QApplication::setActiveWindow(&form);
    EXPECT_TRUE(form.statusText()->text().isEmpty());
}

TEST_F(EditorTest, VolumeWindowIsOwnedByTheEditorAndOpensOnce)
{
    form.showVolumeBalance();
    // The volume window is a child of the editor, so findChildren reaches it.
    auto windows = form.findChildren<VolumeBalanceWindow*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->isVisible());
    // A second call reuses the open window instead of making another.
    form.showVolumeBalance();
    EXPECT_EQ(form.findChildren<VolumeBalanceWindow*>().size(), 1);
}

} // namespace
