/*
 * Builds the playlist editor window and routes its commands. The toolbar is made from the kButtons
 * table, and the Sort button gets its menu from kSortMenu; below it sit a QTreeView over a
 * PlaylistModel that follows core.playlist, the position bar and a status line. Every command and
 * drop runs inside armHandler and calls the free playlist functions or core.transport, so the list
 * changes only through the model's signals. Event filters on the view and its viewport size the
 * file column and take file drops before the view can. Place and size are read from and written to
 * the settings, and placeKnown_ decides whether the place counts.
 */
#include "editor/PlaylistEditor.h"

#include "core/FilePaths.h"
#include "core/StreamUrl.h"
#include "editor/DroppedFiles.h"
#include "editor/PlaylistModel.h"
#include "platform/Artwork.h"
#include "platform/ScreenMetrics.h"
#include "platform/TwipsPerPixel.h"
#include "playback/PositionBar.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistOrder.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Both values are unscaled pixels. sizeFileColumn gives the file column the view's width less both
// of them, so a view 400 pixels wide gets a file column of 295.
constexpr int kIndexColumnWidth = 75;
constexpr int kFileColumnMargin = 30;

using Command = void (PlaylistEditor::*)();

// One toolbar entry; a null caption makes a separator, and its other fields go unused.
struct ButtonSpec {
    const char* caption; // nullptr: a separator
    const char* key;     // its picture and its object name
    Command command;
};

// buildToolbar reads this table in order, so the order here is the toolbar's from left to right;
// the entry keyed "sort" also gets kSortMenu as its drop-down.
constexpr ButtonSpec kButtons[] = {
    {"Play", "play", &PlaylistEditor::playSelected},
    {nullptr, nullptr, nullptr},
    {"Add", "add", &PlaylistEditor::addFile},
    {"Remove", "remove", &PlaylistEditor::removeSelected},
    {nullptr, nullptr, nullptr},
    {"Up", "up", &PlaylistEditor::moveSelectedUp},
    {"Down", "down", &PlaylistEditor::moveSelectedDown},
    {"Sort", "sort", &PlaylistEditor::sortByFileName},
    {nullptr, nullptr, nullptr},
    {"Save", "save", &PlaylistEditor::savePlaylist},
    {"Open", "open", &PlaylistEditor::openPlaylist},
};

struct MenuSpec {
    const char* caption; // nullptr: a separator line
    const char* key;     // its object name
    Command command;
};

// This becomes the Sort button's drop-down. The button's own face runs sortByFileName, which is
// also listed here as "By file name only".
constexpr MenuSpec kSortMenu[] = {
    {"By whole path", "path", &PlaylistEditor::sortByPath},
    {"By file name only", "filename", &PlaylistEditor::sortByFileName},
    {nullptr, nullptr, nullptr},
    {"Randomize", "randomize", &PlaylistEditor::shuffle},
};

PixelRect pixelRect(const QRect& r)
{
    return PixelRect{r.x(), r.y(), r.width(), r.height()};
}

// The stored place, moved onto the primary screen when it lies on none of the screens.
WindowGeometry keptOnScreen(WindowGeometry g)
{
    // Without a primary screen there is nowhere to move the window, so the stored place is kept as
    // it is.
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return g;
    std::vector<PixelRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(pixelRect(screen->availableGeometry()));
    const PixelRect kept = keepOnScreen({g.left, g.top, g.width, g.height}, areas,
                                        pixelRect(primary->availableGeometry()));
    // Only the place is taken from the result; the stored width and height stay as they were.
    g.left = kept.x;
    g.top = kept.y;
    return g;
}

} // namespace

// The model is made in the initializer list, as a child of this window, so that buildList can hand
// it to the view.
PlaylistEditor::PlaylistEditor(Core& core, FileDialogs& dialogs, ShowHelpFunction showHelp,
                               QWidget* parent)
    : QMainWindow(parent), core_(core), dialogs_(dialogs), showHelp_(std::move(showHelp)),
      model_(new PlaylistModel(core.playlist, core.streamNames, this))
{
    setObjectName(QStringLiteral("PlaylistEditor"));
    setWindowTitle(QStringLiteral("Tamboro"));
    setWindowIcon(artworkIcon(QStringLiteral("editor"), QStringLiteral("tamboro")));
    // The toolbar is part of the window, not something to hide from a context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);

    buildToolbar();
    buildList();

    positionBar_ = new PositionBar(core_.engine, core_.errors, this);
    positionBar_->setObjectName(QStringLiteral("positionBar"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(playlistView_, 1);
    layout->addWidget(positionBar_);
    setCentralWidget(central);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("statusBar"));
    // The design's sizes at 96 DPI.
    const ScreenScale scale = screenScale(*this);
    status->setFixedHeight(scaledPixels(22, scale.y));
    statusText_ = new QLabel(status);
    statusText_->setTextFormat(Qt::PlainText);
    // A long path must not widen the window.
    statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->addWidget(statusText_, 1);
    setStatusBar(status);

    resize(scaledPixels(kDesignedWidth, scale.x), scaledPixels(kDesignedHeight, scale.y));
}

PlaylistEditor::~PlaylistEditor() = default;

void PlaylistEditor::buildToolbar()
{
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->toggleViewAction()->setVisible(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, toolbar_);

    for (const ButtonSpec& spec : kButtons) {
        if (!spec.caption) {
            toolbar_->addSeparator();
            continue;
        }
        QAction* action =
            toolbar_->addAction(artworkIcon(QStringLiteral("editor"), QLatin1String(spec.key)),
                                QString::fromLatin1(spec.caption));
        action->setObjectName(QString::fromLatin1(spec.key));
        connect(action, &QAction::triggered, this, spec.command);
        auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action));
        button->setObjectName(QString::fromLatin1(spec.key));
        button->setMinimumSize(46, 36);
        if (std::string(spec.key) != "sort")
            continue;
        auto* menu = new QMenu(button);
        for (const MenuSpec& item : kSortMenu) {
            if (!item.caption) {
                menu->addSeparator();
                continue;
            }
            QAction* entry = menu->addAction(QString::fromLatin1(item.caption));
            entry->setObjectName(QString::fromLatin1(item.key));
            connect(entry, &QAction::triggered, this, item.command);
        }
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void PlaylistEditor::buildList()
{
    playlistView_ = new QTreeView(this);
    playlistView_->setObjectName(QStringLiteral("playlistView"));
    // The selection stays at its place when its entry goes or the playlist is replaced, so
    // "Remove" can be pressed again and again; a moved entry takes it along. Remembered before
    // the view lets go of it, put back after the view has caught up.
    const auto remember = [this] { rememberedRow_ = selectedEntry() - 1; };
    // This is connected before setModel, so it runs before the view's own handlers for the same
    // signal, while the selection still holds the row.
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, remember);
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, remember);
    playlistView_->setModel(model_);
    // This is connected after setModel, so it runs once the view has dropped the rows. For
    // example, if entry 3 of 5 is selected and removed, rememberedRow_ is 2, and row 2 (formerly
    // entry 4) becomes selected. If the last of 3 entries is removed, row 2 lies beyond the 2 rows
    // left, so nothing is selected.
    const auto restore = [this] {
        if (rememberedRow_ >= 0 && rememberedRow_ < model_->rowCount())
            selectRow(rememberedRow_);
        rememberedRow_ = -1;
    };
    connect(model_, &QAbstractItemModel::rowsRemoved, this, restore);
    connect(model_, &QAbstractItemModel::modelReset, this, restore);
    // A swap moves rows and the selection goes along with its entry; this keeps the selected row
    // in view.
    connect(model_, &QAbstractItemModel::rowsMoved, this, [this] {
        if (const int32_t n = selectedEntry(); n > 0)
            playlistView_->scrollTo(model_->index(n - 1, PlaylistModel::IndexColumn));
    });
    playlistView_->setRootIsDecorated(false);
    playlistView_->setItemsExpandable(false);
    playlistView_->setUniformRowHeights(true);
    playlistView_->setAllColumnsShowFocus(true);
    playlistView_->setSelectionMode(QAbstractItemView::SingleSelection);
    playlistView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    playlistView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    playlistView_->setIconSize(QSize(16, 16));
    playlistView_->setTextElideMode(Qt::ElideMiddle);
    // Drag events are delivered to the viewport; eventFilter takes them there.
    playlistView_->setAcceptDrops(true);
    playlistView_->viewport()->setAcceptDrops(true);

    QHeaderView* header = playlistView_->header();
    header->setSectionsClickable(false); // flat headers: the list has no sort by column
    header->setSectionsMovable(false);
    // Because the last section does not stretch, sizeFileColumn sets the file column's width after
    // each resize of the view or the window.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(PlaylistModel::IndexColumn, QHeaderView::Fixed);
    header->resizeSection(PlaylistModel::IndexColumn, kIndexColumnWidth);

    // The filter on the view sees its resizes; the filter on the viewport sees the drag and drop
    // events.
    playlistView_->installEventFilter(this);
    playlistView_->viewport()->installEventFilter(this);
    connect(playlistView_, &QTreeView::doubleClicked, this, &PlaylistEditor::playSelected);
}

void PlaylistEditor::restoreSettings()
{
    ignoreFailure([this] {
        // The window's current geometry and its twips-per-pixel go in with the settings;
        // placeStored tells whether a place was read.
        const StoredWindowGeometry stored =
            readWindowGeometry(core_.settings, currentGeometry(), twipsPerPixel(*this));
        // placeKnown_ is only ever set to true, never cleared, so a window that was shown earlier
        // keeps being placed.
        if (stored.placeStored)
            placeKnown_ = true;
        // With no known place, applyGeometry only resizes and the window manager places the
        // window. With a known place, that place is first pulled onto a screen that exists now.
        applyGeometry(placeKnown_ ? keptOnScreen(stored.geometry) : stored.geometry);
    });
}

void PlaylistEditor::saveSettings()
{
    armHandler(core_.errors, [this] { writeSettings(); });
}

void PlaylistEditor::closeForGood()
{
    // Set before hide(), so the next close event is accepted instead of only hiding the window.
    closedForGood_ = true;
    hide();
}

WindowGeometry PlaylistEditor::currentGeometry() const
{
    // The place is the frame's corner, as move() takes it in applyGeometry, but the size is the
    // client area's, as resize() takes it; a restored window therefore comes back where it was and
    // as large as it was.
    const QRect frame = frameGeometry();
    return WindowGeometry{frame.x(), frame.y(), width(), height()};
}

void PlaylistEditor::applyGeometry(const WindowGeometry& g)
{
    if (placeKnown_)
        move(g.left, g.top);
    resize(g.width, g.height);
}

void PlaylistEditor::writeSettings()
{
    // A minimized, maximized or full-screen window is not at its normal place and size, so the
    // geometry saved earlier is kept. Volume and balance are saved in every state.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        writeWindowGeometry(core_.settings, currentGeometry(), twipsPerPixel(*this), placeKnown_);
    saveSound(core_.settings, core_.engine);
}

void PlaylistEditor::closeEvent(QCloseEvent* event)
{
    if (closedForGood_) {
        event->accept();
        return;
    }
    // Closing only hides: the program goes on in the tray.
    event->ignore();
    hide();
    saveSettings();
}

void PlaylistEditor::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ignoreFailure([this] { sizeFileColumn(); });
    // The position bar gets one update on every resize, besides the timer's.
    ignoreFailure([this] { onPositionTimer(); });
}

void PlaylistEditor::sizeFileColumn()
{
    // The file column fills the view past the number column and the margin. std::max stops a
    // narrow view from asking for a negative width: a view 90 pixels wide gives 0, not -15.
    playlistView_->header()->resizeSection(
        PlaylistModel::FileColumn,
        std::max(0, playlistView_->width() - kIndexColumnWidth - kFileColumnMargin));
}

void PlaylistEditor::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // When the user comes to the window, a path that setStatusText showed from the tray is
    // cleared.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        statusText_->clear();
}

void PlaylistEditor::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Once shown, the window has a place of its own, and writeSettings stores it from then on.
    placeKnown_ = true;
}

bool PlaylistEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == playlistView_ && event->type() == QEvent::Resize) {
        ignoreFailure([this] { sizeFileColumn(); });
    } else if (watched == playlistView_->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Accepted on each move as well as on entry, always as a copy, so the dropped files
            // stay where they were.
            if (acceptsDrop(drag->mimeData())) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            // Returning true keeps the event from QTreeView, whose own drop handling would go to
            // the model.
            return true;
        }
        case QEvent::Drop: {
            auto* dropped = static_cast<QDropEvent*>(event);
            if (!acceptsDrop(dropped->mimeData())) {
                dropped->ignore();
                return true;
            }
            dropped->setDropAction(Qt::CopyAction);
            dropped->accept();
            drop(dropped->mimeData());
            return true;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Files on this machine and http(s) streams can become entries; other links and text are
// refused.
bool PlaylistEditor::acceptsDrop(const QMimeData* data) const
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    // One usable URL is enough to take the drop; drop() then keeps only the usable ones, so a drop
    // of a file and a mail link adds just the file.
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& u) {
        return u.isLocalFile() || isStreamUrl(u.toEncoded().toStdString());
    });
}

void PlaylistEditor::drop(const QMimeData* data)
{
    std::vector<std::string> paths;
    for (const QUrl& url : data->urls()) {
        // From the URI's own bytes: a name that is not UTF-8 would not survive a QString.
        const std::string encoded = url.toEncoded().toStdString();
        // Stream URLs go in as written. File URLs go in as the local path that fileUriPath
        // decodes, and only when Qt also takes the URL for a local file.
        if (isStreamUrl(encoded))
            paths.push_back(encoded);
        else if (auto path = fileUriPath(encoded); path && url.isLocalFile())
            paths.push_back(*path);
    }
    // This runs even when no path was usable; dropFiles then returns with nothing changed.
    dropFiles(core_, paths);
}

void PlaylistEditor::showAndRaise()
{
    // Updated before showing, so the bar does not first show a stale position.
    onPositionTimer();
    // Clearing only the minimized bit brings the window back as it was before, maximized or not.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void PlaylistEditor::onPositionTimer()
{
    armHandler(core_.errors, [this] { positionBar_->tick(); });
}

void PlaylistEditor::selectRow(int row)
{
    const QModelIndex index = model_->index(row, PlaylistModel::IndexColumn);
    // ClearAndSelect together with Rows makes this row the current row and the only selected one,
    // across both columns.
    playlistView_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
    playlistView_->scrollTo(index);
}

void PlaylistEditor::selectPlaylistItem(int32_t n)
{
    // n counts from 1 and rows from 0: n = 3 selects row 2, while 0 or a number past the row count
    // does nothing.
    if (n >= 1 && n <= model_->rowCount())
        selectRow(n - 1);
}

int32_t PlaylistEditor::selectedEntry() const
{
    const QModelIndexList rows = playlistView_->selectionModel()->selectedRows();
    // Single selection allows at most one selected row, and row 0 is entry 1, so 0 is free to mean
    // that none is selected.
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

void PlaylistEditor::setStatusText(const std::string& text)
{
    statusText_->setText(QString::fromStdString(displayName(text)));
}

void PlaylistEditor::showVolumeBalance()
{
    // The QPointer turns null once the window is deleted, so a new one is made then; otherwise the
    // open window is shown and raised.
    if (!volumeBalance_)
        volumeBalance_ = new VolumeBalanceWindow(core_.engine, showHelp_, this);
    volumeBalance_->show();
    volumeBalance_->raise();
    volumeBalance_->activateWindow();
}

void PlaylistEditor::playSelected()
{
    armHandler(core_.errors, [this] {
        if (const int32_t selected = selectedEntry(); selected > 0)
            core_.transport.playEntry(selected);
    });
}

void PlaylistEditor::addFile()
{
    armHandler(core_.errors, [this] { addFileAndPlay(core_, dialogs_); });
}

void PlaylistEditor::removeSelected()
{
    armHandler(core_.errors, [this] {
        if (const int32_t selected = selectedEntry(); selected > 0)
            ::removeSelected(core_, selected);
    });
}

void PlaylistEditor::moveSelectedUp()
{
    armHandler(core_.errors, [this] { ::moveSelectedUp(core_, selectedEntry()); });
}

void PlaylistEditor::moveSelectedDown()
{
    armHandler(core_.errors, [this] { ::moveSelectedDown(core_, selectedEntry()); });
}

// The orderings guard themselves; these only keep a failure out of Qt's dispatch.
void PlaylistEditor::sortByFileName()
{
    armHandler(core_.errors, [this] { ::sortByFileName(core_); });
}

void PlaylistEditor::sortByPath()
{
    armHandler(core_.errors, [this] { ::sortByPath(core_); });
}

void PlaylistEditor::shuffle()
{
    armHandler(core_.errors, [this] { shufflePlaylist(core_); });
}

void PlaylistEditor::savePlaylist()
{
    armHandler(core_.errors, [this] { ::savePlaylist(core_, dialogs_); });
}

void PlaylistEditor::openPlaylist()
{
    armHandler(core_.errors, [this] { ::openPlaylist(core_, dialogs_); });
}
