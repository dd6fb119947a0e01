#pragma once
#include "core/Core.h"
#include "platform/ProgramFolder.h"

#include <QDialog>

#include <string>

// The About window: the program's name, version and ownership, with the product website and
// the support e-mail address as links. Not modal; plays the theme sound when it loads.
class AboutWindow final : public QDialog
{
    Q_OBJECT
  public:
    // The program's name and the small print against the user's font.
    static constexpr double kTitleScale = 1.9;
    static constexpr double kSmallPrintScale = 0.82;

    // The load step: plays the theme sound from the program folder. The small print names
    // the read-me and the licence in `documents`.
    AboutWindow(Core& core, QWidget* owner, const std::string& folder = programFolder(),
                const std::string& documents = documentFolder());

  private:
    void onWebsiteClicked();
    void onEmailClicked();
};

// The tray's "About": shows the About window owned by `owner`. While one is open it is
// shown again as it is, with no new load step and so no theme; otherwise a new one loads.
// The window deletes itself when it closes.
AboutWindow* showAboutWindow(Core& core, QWidget* owner,
                             const std::string& folder = programFolder());
