#include <gst/pbutils/pbutils.h>

#include "desktop/DiscovererTagReader.h"

#include "playback/GstHandles.h"

namespace
{

// Long enough for a MIDI file's synthesiser to start; short enough not to hold up the exit.
constexpr GstClockTime kDiscoverTimeout = 3 * GST_SECOND;

using DiscovererPtr = GObjectPtr<GstDiscoverer>;
using InfoPtr = GObjectPtr<GstDiscovererInfo>;

std::string tagText(const GstTagList* tags, const char* tag)
{
    GCharsPtr value;
    if (!tags || !gst_tag_list_get_string(tags, tag, outPtr(value)))
        return {};
    return value.get();
}

TrackTags discover(GstDiscoverer* discoverer, const std::string& path)
{
    TrackTags result;
    GErrorPtr error;
    const GCharsPtr uri(gst_filename_to_uri(path.c_str(), outPtr(error)));
    if (!uri)
        return result;
    const InfoPtr info(gst_discoverer_discover_uri(discoverer, uri.get(), outPtr(error)));
    if (!info)
        return result;
    const GstTagList* tags = gst_discoverer_info_get_tags(info.get());
    result.title = tagText(tags, GST_TAG_TITLE);
    result.artist = tagText(tags, GST_TAG_ARTIST);
    result.album = tagText(tags, GST_TAG_ALBUM);
    const GstClockTime length = gst_discoverer_info_get_duration(info.get());
    if (GST_CLOCK_TIME_IS_VALID(length))
        result.lengthMicroseconds = static_cast<int64_t>(length / GST_USECOND);
    return result;
}

} // namespace

DiscovererTagReader::DiscovererTagReader(Done done)
    : done_(std::move(done)), worker_([this] { run(); })
{
}

DiscovererTagReader::~DiscovererTagReader()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void DiscovererTagReader::read(const std::string& path)
{
    // GStreamer is set up here, on the UI thread, as the engine does: never at start, and
    // never by two threads at once.
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    {
        const std::lock_guard lock(mutex_);
        pending_ = path;
    }
    wake_.notify_one();
}

void DiscovererTagReader::run()
{
    // Made with the first file asked for: until then nothing of GStreamer is touched.
    DiscovererPtr discoverer;
    GErrorPtr error;
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || pending_; });
            if (stopping_)
                return;
            path = std::move(*pending_);
            pending_.reset();
        }
        if (!discoverer && !error) {
            discoverer.reset(gst_discoverer_new(kDiscoverTimeout, outPtr(error)));
        }
        // Without a discoverer every file simply has no tags.
        const TrackTags tags = discoverer ? discover(discoverer.get(), path) : TrackTags{};
        // Dropped by Qt when this object is gone before the UI thread gets to it.
        QMetaObject::invokeMethod(
            this, [this, path, tags] { done_(path, tags); }, Qt::QueuedConnection);
    }
}
