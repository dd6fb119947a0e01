#pragma once
#include "core/TrackTags.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// The tags of the song heard and of the one named to follow it, so that a song that follows
// is told to the desktop with its tags the moment it is heard. Files are read one at a time,
// the song heard first: the reader replaces a request still waiting, and a song read ahead
// must not cost the one heard its tags. The tags of a song are dropped once another is heard,
// so a song heard again is read again.
class TagsAhead
{
  public:
    // Starts reading a file; false when there is no reader, so nothing will answer.
    using Read = std::function<bool(const std::string& path)>;
    explicit TagsAhead(Read read);

    // The song heard now; empty: none.
    void follow(const std::string& path);
    // The song named to follow; empty: none.
    void ahead(const std::string& path);
    // The reader's answer for a file.
    void done(const std::string& path, const TrackTags& tags);
    // A file's tags, once read.
    std::optional<TrackTags> known(const std::string& path) const;
    // Starts reading what is still missing: after a read that could not start.
    void readMissing();

  private:
    Read read_;
    std::string heard_;
    std::string ahead_;
    std::optional<std::string> reading_;
    // The answers kept: the song heard and those read ahead of it, oldest first.
    std::deque<std::pair<std::string, TrackTags>> known_;
};
