#pragma once
#include "core/Core.h"
#include "core/FileDialogs.h"
#include "editor/WindowSettings.h"
#include "playback/VolumeBalanceWindow.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class PlaylistModel;
class PositionBar;
class QLabel;
class QMimeData;
class QToolBar;
class QTreeView;

// The playlist editor: toolbar, the playlist, the position bar and a status line. Closing
// it only hides it; it lives until the program ends. All on the UI thread.
//
// Wiring: construct it after the engine, call restoreSettings() once (hidden), call showAndRaise()
// for the tray, and call saveSettings() and closeForGood() at exit before deleting it. The list
// follows the playlist by itself.
class PlaylistEditor final : public QMainWindow
{
    Q_OBJECT
  public:
    using ShowHelpFunction = VolumeBalanceWindow::ShowHelpFunction;

    PlaylistEditor(Core& core, FileDialogs& dialogs, ShowHelpFunction showHelp = {},
                   QWidget* parent = nullptr);
    ~PlaylistEditor() override;

    // Restores place and size from the settings, each value on its own. Leaves the window
    // hidden. (The window is made when first needed; volume and balance are the program's to
    // restore at start, since they must not jump back when the window comes later.)
    void restoreSettings();
    // Saves place and size (normal state only; the place only once it was restored or shown),
    // volume and balance. A failure goes to the error window.
    void saveSettings();
    // Hides the window and lets a close end it instead of hiding it.
    void closeForGood();

    // Updates the position bar, shows, restores and brings the window up.
    void showAndRaise();
    // The status line, e.g. the path highlighted in the tray's files submenu.
    void setStatusText(const std::string& text);
    // Opens the volume and balance window owned by this one, or raises it when open.
    void showVolumeBalance();
    // One update of the position bar (also run by the timer every 500 ms).
    void onPositionTimer();

    // The entry number of the selected list item; 0 when none is selected.
    int32_t selectedEntry() const;
    // Selects list item n (from 1) and scrolls it into view; n outside the list does nothing.
    void selectPlaylistItem(int32_t n);

  public Q_SLOTS:
    // The toolbar's commands, one per button and per entry of the "Sort" button's menu. A
    // failure ends in the error window.
    void playSelected(); // also a double-click on the list
    void addFile();
    void removeSelected();
    void moveSelectedUp();
    void moveSelectedDown();
    void sortByFileName(); // the "Sort" button itself and its menu's "By file name only"
    void sortByPath();
    void shuffle();
    void savePlaylist();
    void openPlaylist();

  public:
    QTreeView* playlistView() const { return playlistView_; }
    QToolBar* toolbar() const { return toolbar_; }
    PositionBar* positionBar() const { return positionBar_; }
    QLabel* statusText() const { return statusText_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildToolbar();
    void buildList();
    void selectRow(int row);
    void writeSettings();
    WindowGeometry currentGeometry() const;
    void applyGeometry(const WindowGeometry& geometry);
    void sizeFileColumn();
    bool acceptsDrop(const QMimeData* data) const;
    void drop(const QMimeData* data);

    Core& core_;
    FileDialogs& dialogs_;
    ShowHelpFunction showHelp_;
    PlaylistModel* model_;
    QToolBar* toolbar_ = nullptr;
    QTreeView* playlistView_ = nullptr;
    PositionBar* positionBar_ = nullptr;
    QLabel* statusText_ = nullptr;
    QPointer<VolumeBalanceWindow> volumeBalance_;
    // The window's place is worth saving only once it was restored or shown: a window never
    // shown has no place of its own, and the window manager should pick one next time.
    bool placeKnown_ = false;
    bool closedForGood_ = false;
    int rememberedRow_ = -1; // the selected row while the rows change under it
};
