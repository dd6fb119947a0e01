#pragma once
#include "core/Signal.h"

#include <functional>
#include <string>

struct Core;

// Loads playlist files away from the UI thread: the file is read and its entries looked up
// on a worker, and the playlist changes on the UI thread as the entries arrive, first to last.
class PlaylistLoader
{
  public:
    virtual ~PlaylistLoader() = default;

    // Starts loading `path` into core's playlist and returns at once. A load still running is
    // cancelled first. `firstEntryIn` runs on the UI thread once the file's first existing
    // entry is entry 1 of the playlist.
    virtual void load(Core& core, const std::string& path, std::function<void()> firstEntryIn) = 0;
    // Ends the running load: nothing more of it reaches the playlist.
    virtual void cancel() = 0;
    // A load was started and has not ended yet.
    virtual bool loading() const = 0;

    // A load ended, whatever its outcome, or was cancelled.
    Signal<> finished;
};
