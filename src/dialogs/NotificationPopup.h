#pragma once
#include "core/Notifier.h"
#include "core/UnexpectedError.h"
#include "dialogs/PopupMotion.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

class QBoxLayout;
class QLabel;
class ClickLabel;
class PopupCaption;

// The screen as the notification reads it at every message.
struct PopupScreen {
    WorkArea area;
    ScreenScale scale;
};
PopupScreen primaryPopupScreen();

// The slide-up notification: a frameless topmost window that rises out of the work area's
// bottom-right corner with the program's name and a message, and sinks at the first tick of
// its timer (4000 ms after it appeared) or at a click on its face. It never takes the focus.
// The rise and the sink move one step per tick of a timer, paced to last about
// `animationTime` in all, so everything else goes on between the steps.
class NotificationPopup final : public QWidget, public Notifier
{
    Q_OBJECT
  public:
    explicit NotificationPopup(UnexpectedErrorSink& errors,
                               std::function<PopupScreen()> screen = primaryPopupScreen);
    ~NotificationPopup() override;

    // Shows the message 5 pixels high and starts the rise; returns at once. While a message
    // shows, a new one waits its turn and rises once the window has sunk, so each is shown
    // for its whole time; a message already shown or waiting is dropped, and in a flood the
    // newest takes the last of the few places.
    void notify(const std::string& message) override;
    // Starts the sink; the window closes when nothing of its face is left. A sink under way
    // goes on as it is.
    void animateClose();

    // The time a whole rise or sink takes; 0 makes them run as fast as the event loop turns.
    void setAnimationTime(std::chrono::milliseconds time) { animationTime_ = time; }

    // True from the first message until the window has sunk and closed.
    bool isOpen() const { return open_; }
    // True while it rises or sinks.
    bool isMoving() const { return phase_ != Phase::Still; }
    QString message() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    enum class Phase { Still, Rising, Sinking };

    void showMessage(const QString& text);
    void openWindow(const ScreenScale& scale); // at each message shown
    void closeWindow();
    void layOutFace(const ScreenScale& scale);
    void startPhase(Phase phase);
    void step();
    void scheduleStep();
    // Puts the window's bottom-right corner on the work area's bottom-right corner.
    void positionWindow();

    UnexpectedErrorSink& errors_;
    std::function<PopupScreen()> screen_;
    std::chrono::milliseconds animationTime_{500};

    QWidget* viewport_;   // the window's inner area: shows as much of the face as fits
    QWidget* face_;       // always at full size, so a rising window shows it from the top
    QBoxLayout* faceRow_; // the icon beside the title and the message
    QLabel* icon_;
    QLabel* title_;
    PopupCaption* caption_;
    ClickLabel* clickArea_; // above everything else on the face
    QTimer closeTimer_;

    PopupMotion motion_;
    Phase phase_ = Phase::Still;
    int32_t stepsDone_ = 0; // in the present phase
    QElapsedTimer phaseClock_;
    QTimer stepTimer_;
    bool open_ = false;
    QStringList waiting_;
};
