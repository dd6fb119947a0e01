/*
 * Compares each tag list's title and organization with the last values given, and reports only the
 * ones that changed.
 */
#include "playback/StreamTags.h"

#include "playback/GstHandles.h"

namespace
{

std::optional<std::string> changed(const GstTagList* tags, const char* tag, std::string& known)
{
    gchar* raw = nullptr;
    if (!gst_tag_list_get_string(tags, tag, &raw))
        return std::nullopt;
    const GCharsPtr value(raw);
    if (known == value.get())
        return std::nullopt;
    // Stored before returning, so the same value in a later list is not told again.
    known = value.get();
    return known;
}

} // namespace

StreamTags::Changes StreamTags::take(const GstTagList* tags)
{
    return {.title = changed(tags, GST_TAG_TITLE, title_),
            .station = changed(tags, GST_TAG_ORGANIZATION, station_)};
}

void StreamTags::clear()
{
    title_.clear();
    station_.clear();
}
