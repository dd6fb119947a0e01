#pragma once
#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// What a media file says about itself; empty texts where it says nothing.
struct TrackTags {
    std::string title;
    std::string artist;
    std::string album;
    int64_t lengthMicroseconds = 0; // 0 when unknown
};

// Reads the tags of media files with GStreamer's discoverer on a thread of its own, so a slow
// or broken file never holds up the UI. Results come back on the UI thread; a file asked for
// while another is read replaces any earlier request still waiting.
class TagReader final : public QObject
{
  public:
    using Done = std::function<void(const std::string& path, const TrackTags& tags)>;
    explicit TagReader(Done done);
    ~TagReader() override;
    TagReader(const TagReader&) = delete;
    TagReader& operator=(const TagReader&) = delete;

    void read(const std::string& path);

  private:
    void run();

    Done done_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::string> pending_;
    bool stopping_ = false;
    std::thread worker_; // last: starts once everything above exists
};
