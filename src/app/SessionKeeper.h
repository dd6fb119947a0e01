#pragma once
#include "app/SessionFiles.h"
#include "app/SessionWriter.h"
#include "core/Core.h"
#include "core/UiQueue.h"
#include "playlist/Session.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Keeps the session in the user's state folder: brought back at start, written at exit, shortly
// after every change of the playlist or its current entry, and every few minutes while a song
// plays (for the position), so a crash or a power cut loses little.
class SessionKeeper
{
  public:
    static constexpr std::chrono::milliseconds kSaveInterval = std::chrono::minutes(2);
    // Changes that come in a burst (a playlist loading in parts) are written once.
    static constexpr std::chrono::milliseconds kSaveDelay = std::chrono::seconds(2);
    // From this many entries on, the files are written on a worker.
    static constexpr int32_t kBigSession = 1000;

    SessionKeeper(Core& core, UiQueue& ui, std::string folder = defaultSessionFolder(),
                  std::chrono::milliseconds interval = kSaveInterval,
                  std::chrono::milliseconds delay = kSaveDelay, int32_t bigSession = kBigSession);
    ~SessionKeeper();
    SessionKeeper(const SessionKeeper&) = delete;
    SessionKeeper& operator=(const SessionKeeper&) = delete;

    // Reads the kept session on a worker (a big one takes a while, and a file on a stalled
    // mount may never answer) and brings it back on the UI thread. A playlist the user got
    // meanwhile wins: the kept one is then dropped.
    void restore();
    // Nothing while a restore is under way: the files still hold the session to bring back.
    // Nothing either while a playlist loads: it is written when the load ends. A big session
    // is formatted and written on a worker.
    void save();
    // At exit: written before this returns, after any write under way.
    void saveNow();
    bool restoring() const { return restoring_; }
    // Runs the task once the restore is over, or now when none is under way.
    void afterRestore(std::function<void()> task);

    struct Shared; // what the worker and this object both hold

  private:
    void finishRestore(KeptSession kept);
    // A save within the delay, unless one is due already.
    void saveSoon();

    Core& core_;
    std::shared_ptr<SessionFiles> files_;
    Session session_;
    SessionWriter writer_;
    int32_t bigSession_;
    QTimer timer_;
    QTimer soon_;
    std::vector<Signal<>::Connection> changes_;
    std::vector<Signal<int32_t, int32_t>::Connection> rangeChanges_;
    std::shared_ptr<Shared> shared_;
    bool restoring_ = false;
    std::vector<std::function<void()>> afterRestore_;
};
