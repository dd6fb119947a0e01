#include "editor/PlaylistEditor.h"

#include "platform/Artwork.h"
#include "editor/DroppedFiles.h"
#include "editor/PlaylistModel.h"
#include "playback/PositionBar.h"
#include "playback/Transport.h"
#include "platform/TwipsPerPixel.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistOrder.h"

#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kIndexColumnWidth = 75;
constexpr int kFileColumnMargin = 30;

struct ButtonSpec {
    const char* caption; // nullptr: a separator
    const char* key;
};

constexpr ButtonSpec kButtons[] = {
    {"Play", "play"}, {nullptr, nullptr}, {"Add", "add"},   {"Remove", "remove"},
    {nullptr, nullptr}, {"Up", "up"},     {"Down", "down"}, {"Sort", "sort"},
    {nullptr, nullptr}, {"Save", "save"}, {"Open", "open"},
};

struct MenuSpec {
    const char* caption;
    const char* key; // nullptr: a separator line
};

constexpr MenuSpec kSortMenu[] = {
    {"By whole path", "path"},
    {"By file name only", "filename"},
    {"-", nullptr},
    {"Randomize", "randomize"},
};

std::string KeyOf(const QObject* object)
{
    return object->objectName().toStdString();
}

} // namespace

PlaylistEditor::PlaylistEditor(Core& core, FileDialogs& dialogs, ShowHelpFunction showHelp, QWidget* parent)
    : QMainWindow(parent),
      core_(core),
      dialogs_(dialogs),
      showHelp_(std::move(showHelp)),
      model_(new PlaylistModel(core.state, this))
{
    setObjectName(QStringLiteral("PlaylistEditor"));
    setWindowTitle(QStringLiteral("Tamboro"));
    setWindowIcon(ArtworkIcon(QStringLiteral("editor"), QStringLiteral("tamboro")));
    // The toolbar is part of the window, not something to hide from a context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);

    BuildToolbar();
    BuildList();

    picPosition_ = new PositionBar(core_.engine, core_.errors, this);
    picPosition_->setObjectName(QStringLiteral("picPosition"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lstPlaylist_, 1);
    layout->addWidget(picPosition_);
    setCentralWidget(central);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbStatus"));
    status->setFixedHeight(TwipsRect(*this, 0, 0, 0, 330).height());
    sbStatus_ = new QLabel(status);
    sbStatus_->setTextFormat(Qt::PlainText);
    // A long path must not widen the window.
    sbStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->addWidget(sbStatus_, 1);
    setStatusBar(status);

    resize(TwipsRect(*this, 0, 0, 7245, 5580).size());
}

PlaylistEditor::~PlaylistEditor() = default;

void PlaylistEditor::BuildToolbar()
{
    tbToolbar_ = new QToolBar(this);
    tbToolbar_->setObjectName(QStringLiteral("tbToolbar"));
    tbToolbar_->setMovable(false);
    tbToolbar_->setFloatable(false);
    tbToolbar_->toggleViewAction()->setVisible(false);
    tbToolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbToolbar_->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, tbToolbar_);

    for (const ButtonSpec& spec : kButtons) {
        if (!spec.caption) {
            tbToolbar_->addSeparator();
            continue;
        }
        QAction* action = tbToolbar_->addAction(ArtworkIcon(QStringLiteral("editor"), QLatin1String(spec.key)),
                                                QString::fromLatin1(spec.caption));
        action->setObjectName(QString::fromLatin1(spec.key));
        connect(action, &QAction::triggered, this,
                [this, action] { ButtonClick(KeyOf(action)); });
        auto* button = qobject_cast<QToolButton*>(tbToolbar_->widgetForAction(action));
        button->setObjectName(QString::fromLatin1(spec.key));
        button->setMinimumSize(46, 36);
        if (std::string(spec.key) != "sort")
            continue;
        auto* menu = new QMenu(button);
        for (const MenuSpec& item : kSortMenu) {
            if (!item.key) {
                menu->addSeparator();
                continue;
            }
            QAction* entry = menu->addAction(QString::fromLatin1(item.caption));
            entry->setObjectName(QString::fromLatin1(item.key));
            connect(entry, &QAction::triggered, this,
                    [this, entry] { ButtonMenuClick(KeyOf(entry)); });
        }
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void PlaylistEditor::BuildList()
{
    lstPlaylist_ = new QTreeView(this);
    lstPlaylist_->setObjectName(QStringLiteral("lstPlaylist"));
    lstPlaylist_->setModel(model_);
    lstPlaylist_->setRootIsDecorated(false);
    lstPlaylist_->setItemsExpandable(false);
    lstPlaylist_->setUniformRowHeights(true);
    lstPlaylist_->setAllColumnsShowFocus(true);
    lstPlaylist_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstPlaylist_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstPlaylist_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstPlaylist_->setIconSize(QSize(16, 16));
    lstPlaylist_->setTextElideMode(Qt::ElideMiddle);
    lstPlaylist_->setAcceptDrops(true);
    lstPlaylist_->viewport()->setAcceptDrops(true);

    QHeaderView* header = lstPlaylist_->header();
    header->setSectionsClickable(false); // flat headers: the list has no sort by column
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(PlaylistModel::IndexColumn, QHeaderView::Fixed);
    header->resizeSection(PlaylistModel::IndexColumn, kIndexColumnWidth);

    lstPlaylist_->installEventFilter(this);
    lstPlaylist_->viewport()->installEventFilter(this);
    connect(lstPlaylist_, &QTreeView::doubleClicked, this, [this] { DblClick(); });
}

void PlaylistEditor::Load()
{
    IgnoreFailure([this] {
        const WindowGeometry current = CurrentGeometry();
        const WindowGeometry stored = ReadWindowGeometry(core_.settings, current);
        if (stored.Left != current.Left || stored.Top != current.Top)
            placeKnown_ = true;
        ApplyGeometry(stored);
    });
    IgnoreFailure([this] { RestoreSound(core_.settings, core_.engine); });
    IgnoreFailure([this] {
        if (LoadFinished)
            LoadFinished();
    });
}

void PlaylistEditor::Unload()
{
    if (unloaded_)
        return;
    ArmHandler(core_.errors, [this] { SaveSettings(); });
    IgnoreFailure([this] {
        if (Unloading)
            Unloading();
    });
    unloaded_ = true;
    hide();
}

WindowGeometry PlaylistEditor::CurrentGeometry() const
{
    const double x = TwipsPerPixelX(*this);
    const double y = TwipsPerPixelY(*this);
    const QRect frame = frameGeometry();
    return WindowGeometry{frame.x() * x, frame.y() * y, width() * x, height() * y};
}

void PlaylistEditor::ApplyGeometry(const WindowGeometry& g)
{
    const double x = TwipsPerPixelX(*this);
    const double y = TwipsPerPixelY(*this);
    if (placeKnown_)
        move(int(std::lround(g.Left / x)), int(std::lround(g.Top / y)));
    resize(int(std::lround(g.Width / x)), int(std::lround(g.Height / y)));
}

void PlaylistEditor::SaveSettings()
{
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        WriteWindowGeometry(core_.settings, CurrentGeometry(), placeKnown_);
    SaveSound(core_.settings, core_.engine);
}

void PlaylistEditor::closeEvent(QCloseEvent* event)
{
    if (unloaded_) {
        event->accept();
        return;
    }
    // Closing only hides: the program goes on in the tray.
    event->ignore();
    hide();
    ArmHandler(core_.errors, [this] { SaveSettings(); });
}

void PlaylistEditor::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    IgnoreFailure([this] { SizeFileColumn(); });
    IgnoreFailure([this] { tmrPosition_Timer(); });
}

void PlaylistEditor::SizeFileColumn()
{
    lstPlaylist_->header()->resizeSection(
        PlaylistModel::FileColumn,
        std::max(0, lstPlaylist_->width() - kIndexColumnWidth - kFileColumnMargin));
}

void PlaylistEditor::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        sbStatus_->clear();
}

void PlaylistEditor::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    placeKnown_ = true;
}

bool PlaylistEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstPlaylist_ && event->type() == QEvent::Resize) {
        IgnoreFailure([this] { SizeFileColumn(); });
    } else if (watched == lstPlaylist_->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (AcceptsDrop(drag->mimeData())) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!AcceptsDrop(drop->mimeData())) {
                drop->ignore();
                return true;
            }
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            Drop(drop->mimeData());
            return true;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Only files on this machine can become entries; a drag of web links or text is refused.
bool PlaylistEditor::AcceptsDrop(const QMimeData* data) const
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); });
}

void PlaylistEditor::Drop(const QMimeData* data)
{
    std::vector<std::string> paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    DropFiles(core_, paths);
}

void PlaylistEditor::ShowMain()
{
    RefreshPlaylistView();
    tmrPosition_Timer();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void PlaylistEditor::tmrPosition_Timer()
{
    ArmHandler(core_.errors, [this] { picPosition_->Tick(); });
}

void PlaylistEditor::RefreshPlaylistView()
{
    ArmHandler(core_.errors, [this] {
        const int remembered = SelectedEntry() - 1;
        model_->Refresh();
        if (remembered >= 0 && remembered < model_->rowCount())
            SelectRow(remembered);
    });
}

void PlaylistEditor::SelectRow(int row)
{
    const QModelIndex index = model_->index(row, PlaylistModel::IndexColumn);
    lstPlaylist_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lstPlaylist_->scrollTo(index);
}

void PlaylistEditor::SelectPlaylistItem(int32_t n)
{
    if (n >= 1 && n <= model_->rowCount())
        SelectRow(n - 1);
}

int32_t PlaylistEditor::SelectedEntry() const
{
    const QModelIndexList rows = lstPlaylist_->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

void PlaylistEditor::SetStatusText(const std::string& text)
{
    sbStatus_->setText(QFile::decodeName(QByteArray::fromStdString(text)));
}

void PlaylistEditor::ShowVolumeBalance()
{
    if (!volumeBalance_)
        volumeBalance_ = new VolumeBalanceWindow(core_.engine, showHelp_, this);
    volumeBalance_->show();
    volumeBalance_->raise();
    volumeBalance_->activateWindow();
}

void PlaylistEditor::ButtonClick(const std::string& key)
{
    ArmHandler(core_.errors, [&] {
        const int32_t selected = SelectedEntry();
        if (key == "play") {
            if (selected > 0)
                PlayIndex(core_, selected);
        } else if (key == "open") {
            OpenPlaylist(core_, dialogs_);
        } else if (key == "save") {
            SavePlaylist(core_, dialogs_);
        } else if (key == "add") {
            AddFileAndPlay(core_, dialogs_);
        } else if (key == "remove") {
            if (selected > 0)
                RemoveSelected(core_, selected);
        } else if (key == "up") {
            MoveSelectedUp(core_, selected);
        } else if (key == "down") {
            MoveSelectedDown(core_, selected);
        } else if (key == "sort") {
            SortByFileName(core_);
        }
    });
}

void PlaylistEditor::ButtonMenuClick(const std::string& key)
{
    // The orderings guard themselves; this only keeps a failure out of Qt's dispatch.
    ArmHandler(core_.errors, [&] {
        if (key == "path")
            SortByPath(core_);
        else if (key == "filename")
            SortByFileName(core_);
        else if (key == "randomize")
            ShufflePlaylist(core_);
    });
}

void PlaylistEditor::DblClick()
{
    ArmHandler(core_.errors, [this] {
        const int32_t selected = SelectedEntry();
        if (core_.state.Count() > 0 && selected > 0)
            PlayIndex(core_, selected);
    });
}
