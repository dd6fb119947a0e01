#pragma once
#include "core/Core.h"
#include "platform/ProgramFolder.h"

#include <QTimer>
#include <QWidget>

#include <string>

class QCheckBox;
class QLabel;
class ClickLabel;

// The splash window: stands topmost in the middle of the screen while the program starts
// and plays the theme sound. It closes at the first tick of its timer (4000 ms after it was
// made) or at a click on the picture, and then stores its check box as the "Splash" setting.
class SplashWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCloseAfterMs = 4000;

    // The load step: topmost, then the theme sound from the program folder.
    explicit SplashWindow(Core& core, const std::string& folder = programFolder());

public Q_SLOTS:
    void onCloseTimer();
    void onSplashClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Core& core_;
    bool unloaded_ = false;

    ClickLabel* splashPicture_;
    QLabel* Label_;
    QCheckBox* showCheck_;
    QTimer closeTimer_;
};

// How start-up shows the splash: makes it (its load step runs), shows it without waiting,
// and lets the event loop run once so that it paints. It deletes itself when it closes.
SplashWindow* showSplashWindow(Core& core, const std::string& folder = programFolder());
