#include "desktop/TagsAhead.h"

#include <algorithm>

namespace
{

// The song heard, one taken to follow it and not heard yet, and the one named after that.
constexpr size_t kKept = 3;

} // namespace

TagsAhead::TagsAhead(Read read) : read_(std::move(read)) {}

void TagsAhead::follow(const std::string& path)
{
    if (path == heard_)
        return;
    const std::string before = std::exchange(heard_, path);
    std::erase_if(known_, [&](const auto& entry) { return entry.first == before; });
    readMissing();
}

void TagsAhead::ahead(const std::string& path)
{
    ahead_ = path;
    readMissing();
}

void TagsAhead::done(const std::string& path, const TrackTags& tags)
{
    if (reading_ == path)
        reading_.reset();
    std::erase_if(known_, [&](const auto& entry) { return entry.first == path; });
    known_.emplace_back(path, tags);
    // The oldest goes first, never the song heard nor the one named to follow.
    const auto spare = [&](const auto& entry) {
        return entry.first != heard_ && entry.first != ahead_;
    };
    if (known_.size() > kKept)
        if (const auto oldest = std::find_if(known_.begin(), known_.end(), spare);
            oldest != known_.end())
            known_.erase(oldest);
    readMissing();
}

std::optional<TrackTags> TagsAhead::known(const std::string& path) const
{
    const auto found = std::find_if(known_.begin(), known_.end(),
                                    [&](const auto& entry) { return entry.first == path; });
    return found == known_.end() ? std::nullopt : std::optional(found->second);
}

void TagsAhead::readMissing()
{
    if (reading_)
        return;
    for (const std::string* path : {&heard_, &ahead_}) {
        if (path->empty() || known(*path))
            continue;
        if (read_(*path))
            reading_ = *path;
        return;
    }
}
