#pragma once
#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a call on the UI thread, so a terminal's Ctrl+C, a
// closed terminal or a session's logout ends the program the orderly way. The signals are caught
// from the constructor on; a signal that comes before listen() waits for it. (The exit itself waits
// until start-up is over: ExitRequest.)
class ExitSignals final : public QObject
{
    Q_OBJECT
  public:
    explicit ExitSignals(QObject* parent = nullptr);
    ~ExitSignals() override;

    void listen(std::function<void()> onSignal);

  private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};
