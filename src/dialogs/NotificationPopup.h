#pragma once
#include "core/UnexpectedError.h"
#include "core/Notifier.h"
#include "dialogs/PopupMotion.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>

class QLabel;
class PopupCaption;
class ClickCatcher;

// The screen as the notification reads it at every message.
struct PopupScreen {
    WorkArea area; // in pixels
    ScreenScale scale;
};
PopupScreen primaryPopupScreen();

// The slide-up notification: a frameless topmost window that rises out of the work area's
// bottom-right corner with the program's name and a message, and sinks at the first tick of
// its timer (4000 ms after it appeared) or at a click on its face. It never takes the focus.
// Each step of a rise or a sink is one move and one pass of the event loop, so everything
// else goes on meanwhile; the steps are paced to last about `animationTime` in all.
class NotificationPopup final : public QWidget, public Notifier {
    Q_OBJECT
public:
    explicit NotificationPopup(UnexpectedErrorSink& errors,
                      std::function<PopupScreen()> screen = primaryPopupScreen);
    ~NotificationPopup() override;

    // Shows the message and rises to full height; returns when the rise is done.
    void animate(const std::string& message) override;
    // Sinks to nothing and closes; returns when the window is gone.
    void animateClose();
    // Puts the window's bottom-right corner on the work area's bottom-right corner.
    void positionWindow();

    // The time a whole rise or sink takes; 0 makes them run as fast as the machine can.
    void setAnimationTime(std::chrono::milliseconds time) { animationTime_ = time; }

    // True from the first message until the window has sunk and closed.
    bool isLoaded() const { return loaded_; }
    QString message() const;

public Q_SLOTS:
    void onCloseTimer();
    void onCatchClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void load(const ScreenScale& scale);
    void unload();
    void layOutFace(const ScreenScale& scale);

    UnexpectedErrorSink& errors_;
    std::function<PopupScreen()> screen_;
    std::chrono::milliseconds animationTime_{500};

    QWidget* face_;
    QLabel* Image_;
    QLabel* Label_;
    PopupCaption* captionLabel_;
    ClickCatcher* catchLabel_;
    QTimer closeTimer_;

    PopupMotion motion_;
    bool loaded_ = false;
    uint64_t generation_ = 0; // counts loads: a loop ends when its window was closed
};
