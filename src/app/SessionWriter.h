#pragma once
#include "core/UiQueue.h"
#include "playlist/Session.h"

#include <functional>
#include <memory>
#include <string>

// Writes the kept session's files. A big playlist is written on a worker, so its megabytes and
// the disk's flush never hold up the UI; a small one, and the last one at exit, at once. One
// write at a time, in the order asked: a write never replaces the files with older bytes.
class SessionWriter
{
  public:
    // Told on the UI thread why a write on the worker failed.
    using Failed = std::function<void(const std::string& reason)>;

    SessionWriter(std::shared_ptr<SessionStore> store, UiQueue& ui, Failed failed);
    // A write still under way finishes on its own; a failure it meets is dropped.
    ~SessionWriter();
    SessionWriter(const SessionWriter&) = delete;
    SessionWriter& operator=(const SessionWriter&) = delete;

    // Makes the playlist's bytes on the worker too (a million entries take a while to format).
    using Bytes = std::function<std::string()>;
    // On the worker; a write asked for while one runs follows it, with the newest bytes only.
    void writeLater(Bytes playlist, std::string marks);
    // Now, once a write under way is over, in place of any that waits. Gives the empty text
    // or why it failed.
    std::string writeNow(std::string_view playlist, std::string_view marks);

    struct Shared; // what the worker and this object both hold

  private:
    std::shared_ptr<Shared> shared_;
};
