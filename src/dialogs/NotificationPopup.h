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
PopupScreen PrimaryPopupScreen();

// The slide-up notification: a frameless topmost window that rises out of the work area's
// bottom-right corner with the program's name and a message, and sinks at the first tick of
// its timer (4000 ms after it appeared) or at a click on its face. It never takes the focus.
// Each step of a rise or a sink is one move and one pass of the event loop, so everything
// else goes on meanwhile; the steps are paced to last about `animationTime` in all.
class NotificationPopup final : public QWidget, public Notifier {
    Q_OBJECT
public:
    explicit NotificationPopup(UnexpectedErrorSink& errors,
                      std::function<PopupScreen()> screen = PrimaryPopupScreen);
    ~NotificationPopup() override;

    // Shows the message and rises to full height; returns when the rise is done.
    void Animate(const std::string& message) override;
    // Sinks to nothing and closes; returns when the window is gone.
    void AnimateClose();
    // Puts the window's bottom-right corner on the work area's bottom-right corner.
    void PositionWindow();

    // The time a whole rise or sink takes; 0 makes them run as fast as the machine can.
    void SetAnimationTime(std::chrono::milliseconds time) { animationTime_ = time; }

    // True from the first message until the window has sunk and closed.
    bool IsLoaded() const { return loaded_; }
    QString Message() const;

public Q_SLOTS:
    void Timer_Timer();
    void lblCatch_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Load(const ScreenScale& scale);
    void Unload();
    void LayOutFace(const ScreenScale& scale);

    UnexpectedErrorSink& errors_;
    std::function<PopupScreen()> screen_;
    std::chrono::milliseconds animationTime_{500};

    QWidget* picInner;
    QLabel* Image;
    QLabel* Label;
    PopupCaption* lblCaption;
    ClickCatcher* lblCatch;
    QTimer Timer;

    PopupMotion motion_;
    bool loaded_ = false;
    uint64_t generation_ = 0; // counts loads: a loop ends when its window was closed
};
