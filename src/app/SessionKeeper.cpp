#include "app/SessionKeeper.h"

SessionKeeper::SessionKeeper(Core& core, std::string folder, std::chrono::milliseconds interval)
    : core_(core), files_(std::move(folder)), session_(core_, files_)
{
    timer_.setInterval(interval);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (core_.status.state() == PlayState::Playing)
            session_.save();
    });
    timer_.start();
}
