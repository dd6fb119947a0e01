#pragma once
#include "core/UnexpectedError.h"
#include "dialogs/ErrorReport.h"

#include <QDialog>

#include <functional>

class QCheckBox;

// What the unexpected-error window does when it closes. Production uses the defaults; a
// test stands in for them, since the real end takes the process with it.
struct ErrorWindowActions {
    QString program; // started anew when "&Restart Tamboro" is ticked; empty: our own executable
    std::function<void(const QString&)> start;
    std::function<void()> end;
};
ErrorWindowActions defaultErrorWindowActions();

// The unexpected-error window: tells the user that the program has to close, shows a
// report on the failure and on the system, and offers to start the program again. However
// it is closed, it restarts the program when asked and then ends the program at once.
class ErrorWindow final : public QDialog
{
    Q_OBJECT
  public:
    ErrorWindow(const UnexpectedError& error, const SystemInfo& system,
                ErrorWindowActions actions = defaultErrorWindowActions());

    // The unload step: runs on "&Ok", the close box and Escape alike.
    void done(int result) override;
    // Closes the window without its unload step: the program is ending the orderly way
    // (logout, Ctrl+C), so it neither restarts nor ends at once.
    void dismiss();

  private:
    ErrorWindowActions actions_;
    bool unloaded_ = false;
    QCheckBox* restartCheck_;
};
