#pragma once
#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a call on the UI thread, so a terminal's Ctrl+C or a
// session's logout ends the program the orderly way.
class ExitSignals final : public QObject {
    Q_OBJECT
public:
    ExitSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~ExitSignals() override;

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};
