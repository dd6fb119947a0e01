#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What a media file says about itself; empty texts where it says nothing.
struct TrackTags {
    std::string title;
    std::string artist;
    std::string album;
    int64_t lengthMicroseconds = 0; // 0 when unknown
};

// Reads the tags of media files away from the UI thread; each answer comes back on the UI
// thread. A file asked for while another is read replaces any earlier request still waiting.
class TagReading
{
  public:
    using Done = std::function<void(const std::string& path, const TrackTags& tags)>;
    virtual ~TagReading() = default;
    virtual void read(const std::string& path) = 0;
};
