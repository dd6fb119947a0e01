#pragma once
#include "core/TrackTags.h"

#include <QObject>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Reads the tags of media files with GStreamer's discoverer on a thread of its own, so a slow
// or broken file never holds up the UI. Results come back on the UI thread; a file asked for
// while another is read replaces any earlier request still waiting.
class DiscovererTagReader final : public QObject, public TagReading
{
  public:
    explicit DiscovererTagReader(Done done);
    ~DiscovererTagReader() override;
    DiscovererTagReader(const DiscovererTagReader&) = delete;
    DiscovererTagReader& operator=(const DiscovererTagReader&) = delete;

    void read(const std::string& path) override;

  private:
    void run();

    Done done_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::string> pending_;
    bool stopping_ = false;
    std::thread worker_; // last: starts once everything above exists
};
