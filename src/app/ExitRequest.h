#pragma once
#include <QObject>
#include <QTimer>

#include <functional>

// Runs the exit steps the orderly way wherever the request comes from. From the main event
// loop they run at once. A modal window (a file dialog, a prompt, the unexpected-error window)
// runs an event loop of its own over the windows the steps unload: it is closed first, and
// the steps run once its exec() has returned and the main event loop runs again. The steps
// run once, however often the request comes.
class ExitRequest final : public QObject
{
    Q_OBJECT
  public:
    explicit ExitRequest(std::function<void()> exitSteps, QObject* parent = nullptr);

    // Start-up is over: the next event loop to run is the main one. Until then a request
    // waits, so start-up is never cut in half.
    void setStartupOver();
    void request();
    bool requested() const { return requested_; }

  private:
    void tryNow();

    std::function<void()> exitSteps_;
    QTimer retry_;
    bool startupOver_ = false;
    bool requested_ = false;
    bool done_ = false;
};
