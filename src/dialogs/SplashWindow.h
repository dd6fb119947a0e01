#pragma once
#include "core/Core.h"
#include "platform/ProgramFolder.h"
#include "platform/ScreenMetrics.h"

#include <QTimer>
#include <QWidget>

#include <string>

class QCheckBox;
class QLabel;
class ClickLabel;

// The splash window: stands topmost in the middle of the screen while the program starts
// and plays the theme sound. It closes at the first tick of its timer (4000 ms after it was
// made) or at a click on the picture, and then stores its check box as the "Splash" setting.
// Its size is the design's, or more where the user's font needs it.
class SplashWindow final : public QWidget
{
    Q_OBJECT
  public:
    // Topmost, then the theme sound from the program folder.
    explicit SplashWindow(Core& core, const std::string& folder = programFolder(),
                          const ScreenScale& scale = primaryScreenScale());

  protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Core& core_;
    bool settingStored_ = false;

    ClickLabel* picture_;
    QLabel* notice_;
    QCheckBox* showCheck_;
    QTimer closeTimer_;
};

// How start-up shows the splash: makes it, which plays the theme, and shows it without
// waiting; it paints when the event loop next runs. It deletes itself when it closes.
SplashWindow* showSplashWindow(Core& core, const std::string& folder = programFolder());
