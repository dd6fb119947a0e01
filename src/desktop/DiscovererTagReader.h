#pragma once
#include "core/TrackTags.h"

#include <QObject>

#include <memory>
#include <string>

// Reads the tags of media files with GStreamer's discoverer on a thread of its own, so a slow
// or broken file never holds up the UI. Results come back on the UI thread; a file asked for
// while another is read replaces any earlier request still waiting. Only regular files are
// read. A worker stuck in a file (a stalled network mount) is given up at destruction rather
// than waited for, so it never holds up the exit.
class DiscovererTagReader final : public QObject, public TagReading
{
  public:
    explicit DiscovererTagReader(Done done);
    ~DiscovererTagReader() override;
    DiscovererTagReader(const DiscovererTagReader&) = delete;
    DiscovererTagReader& operator=(const DiscovererTagReader&) = delete;

    void read(const std::string& path) override;
    // On the UI thread: hands a worker's result on.
    void deliver(const std::string& path, const TrackTags& tags);

    struct Shared; // what the worker and this object both hold

  private:
    Done done_;
    std::shared_ptr<Shared> shared_;
};
