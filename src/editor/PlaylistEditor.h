#pragma once
#include "core/Core.h"
#include "editor/WindowSettings.h"
#include "playback/VolumeBalanceWindow.h"
#include "core/FileDialogs.h"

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
// Wiring: construct it after the engine, call Load() once (hidden), route the core's
// RefreshPlaylistView, SelectPlaylistItem and MainWindowVisible to it, call ShowMain() for
// the tray, and call Unload() at exit before deleting it.
class PlaylistEditor final : public QMainWindow {
    Q_OBJECT
public:
    using ShowHelpFunction = VolumeBalanceWindow::ShowHelpFunction;

    PlaylistEditor(Core& core, FileDialogs& dialogs, ShowHelpFunction showHelp = {},
            QWidget* parent = nullptr);
    ~PlaylistEditor() override;

    // Restores place, size, volume and balance from the settings, each value on its own,
    // then runs LoadFinished. Leaves the window hidden.
    void Load();
    // Saves place and size (normal state only), volume and balance once more, runs
    // Unloading, and lets the window close for good.
    void Unload();
    // Run at the end of Load and at the start of Unload (the hotkey filter goes in and out).
    std::function<void()> LoadFinished;
    std::function<void()> Unloading;

    // Fills the list, updates the position bar, shows, restores and brings the window up.
    void ShowMain();
    // Rebuilds the list from the playlist, keeping the selection by position.
    void RefreshPlaylistView();
    // The status line, e.g. the path highlighted in the tray's files submenu.
    void SetStatusText(const std::string& text);
    // Opens the volume and balance window owned by this one, or raises it when open.
    void ShowVolumeBalance();
    // One update of the position bar (also run by the timer every 500 ms).
    void tmrPosition_Timer();

    // The commands, by the keys of the toolbar buttons and of the "Sort" button's menu.
    void ButtonClick(const std::string& key);
    void ButtonMenuClick(const std::string& key);
    // A double-click on the list: plays the selected entry.
    void DblClick();
    // The entry number of the selected list item; 0 when none is selected.
    int32_t SelectedEntry() const;
    // Selects list item n (from 1) and scrolls it into view; n outside the list does nothing.
    void SelectPlaylistItem(int32_t n);

    QTreeView* lstPlaylist() const { return lstPlaylist_; }
    QToolBar* tbToolbar() const { return tbToolbar_; }
    PositionBar* picPosition() const { return picPosition_; }
    QLabel* sbStatus() const { return sbStatus_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolbar();
    void BuildList();
    void SelectRow(int row);
    void SaveSettings();
    WindowGeometry CurrentGeometry() const;
    void ApplyGeometry(const WindowGeometry& geometry);
    void SizeFileColumn();
    bool AcceptsDrop(const QMimeData* data) const;
    void Drop(const QMimeData* data);

    Core& core_;
    FileDialogs& dialogs_;
    ShowHelpFunction showHelp_;
    PlaylistModel* model_;
    QToolBar* tbToolbar_ = nullptr;
    QTreeView* lstPlaylist_ = nullptr;
    PositionBar* picPosition_ = nullptr;
    QLabel* sbStatus_ = nullptr;
    QPointer<VolumeBalanceWindow> volumeBalance_;
    // The window's place is worth saving only once it was restored or shown: a window never
    // shown has no place of its own, and the window manager should pick one next time.
    bool placeKnown_ = false;
    bool unloaded_ = false;
};
