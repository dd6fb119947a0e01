#pragma once
#include <QFont>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <vector>

class PopupHost;
class QStyle;
class QStyleOptionMenuItem;

// One row of an open level, as its window shows it.
struct PopupRow {
    int32_t item = 0;
    QRect rect;
    int column = 0;
    bool separator = false;
    bool submenu = false;
    bool enabled = true;
    char accessKey = 0;
    QString text;
};

// Where the items of one level sit, in the window's own pixels before scrolling.
struct PopupLayout {
    std::vector<PopupRow> rows;
    std::vector<int> columnLeft; // x of each column
    QSize size;                  // the whole window, frame included
    int maxIconWidth = 0;
    bool checkable = false;
};

// Measures the children of `parent` with the style, asking the menu for owner-drawn ones,
// and lays them out.
PopupLayout layOutPopup(const PopupHost& host, int32_t parent, const QStyle* style,
                        const QFont& font);
// The font and style the menu's windows use.
QFont menuFont();

// One open level of a popup menu: a Qt::Popup window that draws its items with the style
// of a native menu. Being topmost, the newest window gets every mouse event; it hands those
// over other levels to their windows.
class PopupWindow final : public QWidget
{
  public:
    PopupWindow(PopupHost& host, int32_t parentItem);

    // The kind of window a level is: a Qt popup, or on a Wayland session a plain window.
    static Qt::WindowFlags windowFlagsFor(int32_t parentItem);

    int32_t parentItem() const { return parentItem_; }
    const PopupLayout& currentLayout() const { return layout_; }
    // The row of `item` in this window's coordinates (scrolling applied); empty if absent.
    QRect itemRect(int32_t item) const;
    int32_t selectedItem() const;
    bool scrollable() const { return scrollable_; }
    // Limits the window to `maxHeight`, scrolling its items when they do not fit.
    void fitHeight(int maxHeight);

    // Input handed over by the topmost window, in this window's coordinates.
    void hoverAt(const QPoint& pos);
    void pressAt(const QPoint& pos);
    void releaseAt(const QPoint& pos);
    // Selects the first choosable item (the keyboard opened this level).
    void selectFirst();
    // Takes the items' enabled states afresh and redraws.
    void refreshStates();
    // The pointer went over another level or off the menu: coming back onto the selected
    // item points at it anew.
    void pointerLeft();
    // Reports the selected item again, as when a level above it closed.
    void announceSelection();
    // The side this level opened to; the levels opened from it keep to that side.
    bool opensLeft() const { return opensLeft_; }
    void setOpensLeft(bool left) { opensLeft_ = left; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    PopupHost& host_;
    int32_t parentItem_;
    PopupLayout layout_;
    int selected_ = -1; // row index
    int hovered_ = -1;  // row index under the mouse, separators included
    bool scrollable_ = false;
    bool opensLeft_ = false;
    int scroll_ = 0; // pixels the items are moved up by
    int scrollerHeight_ = 0;
    int scrollDirection_ = 0; // while the mouse rests on a scroll arrow
    QTimer submenuTimer_;
    QTimer scrollTimer_;

    int rowAt(const QPoint& pos) const;
    bool choosable(int row) const;
    void select(int row, bool fromMouse);
    void openSelectedSubmenu(bool selectFirst);
    void activate(int row);
    void syncSubmenu();
    void moveSelection(int step);
    void moveColumn(int step);
    void accessKey(char key);
    void closeThisLevel();
    void scrollBy(int pixels);
    void ensureVisible(int row);
    int contentTop() const;
    int contentBottom() const;
    void initOption(QStyleOptionMenuItem* option, const PopupRow& row) const;
};
