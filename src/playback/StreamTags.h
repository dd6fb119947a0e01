#pragma once
#include <gst/gst.h>

#include <optional>
#include <string>

// What a stream tells of itself, from the tags GStreamer reads in it: the ICY StreamTitle
// (the title tag icydemux makes of it) and the station's icy-name (the organization tag the
// HTTP source makes of it). Each is given once per change. UI thread only.
class StreamTags
{
  public:
    struct Changes {
        std::optional<std::string> title;
        std::optional<std::string> station;
    };
    Changes take(const GstTagList* tags);
    // Another stream or file: what was known is forgotten, without a change told.
    void clear();

  private:
    std::string title_;
    std::string station_;
};
