#pragma once
#include "app/SessionFiles.h"
#include "core/Core.h"
#include "playlist/Session.h"

#include <QTimer>

#include <chrono>
#include <string>

// Keeps the session in the user's state folder: brought back at start, written at exit and
// every few minutes while a song plays, so a crash or a power cut loses little.
class SessionKeeper
{
  public:
    static constexpr std::chrono::milliseconds kSaveInterval = std::chrono::minutes(2);

    explicit SessionKeeper(Core& core, std::string folder = defaultSessionFolder(),
                           std::chrono::milliseconds interval = kSaveInterval);

    void restore() { session_.restore(); }
    void save() { session_.save(); }

  private:
    Core& core_;
    SessionFiles files_;
    Session session_;
    QTimer timer_;
};
