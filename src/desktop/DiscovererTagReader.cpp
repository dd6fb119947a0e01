#include <gst/pbutils/pbutils.h>

#include "desktop/DiscovererTagReader.h"

#include "playback/DecoderChoice.h"
#include "playback/GstHandles.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace
{

// Long enough for a MIDI file's synthesiser to start.
constexpr GstClockTime kDiscoverTimeout = 3 * GST_SECOND;
// How long the exit waits for a worker still reading before it gives the worker up.
constexpr auto kStopWait = std::chrono::milliseconds(500);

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
    // A FIFO or device would block the discoverer in open(): no tags there.
    struct stat st {
    };
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return result;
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

struct DiscovererTagReader::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<std::string> pending;
    bool stopping = false;
    bool finished = false;
    DiscovererTagReader* owner = nullptr; // null once the owner is gone
};

namespace
{

void runWorker(const std::shared_ptr<DiscovererTagReader::Shared>& shared)
{
    // Made with the first file asked for: until then nothing of GStreamer is touched.
    DiscovererPtr discoverer;
    GErrorPtr error;
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->stopping || shared->pending; });
            if (shared->stopping)
                break;
            path = std::move(*shared->pending);
            shared->pending.reset();
        }
        // GStreamer is set up with the first file, here, never on the UI thread: on a first
        // start it scans every plugin.
        setUpGStreamer();
        if (!discoverer && !error)
            discoverer.reset(gst_discoverer_new(kDiscoverTimeout, outPtr(error)));
        // Without a discoverer every file simply has no tags.
        const TrackTags tags = discoverer ? discover(discoverer.get(), path) : TrackTags{};
        const std::lock_guard lock(shared->mutex);
        if (!shared->owner)
            break;
        DiscovererTagReader* const owner = shared->owner;
        // Dropped by Qt when the owner is gone before the UI thread gets to it.
        QMetaObject::invokeMethod(
            owner, [owner, path, tags] { owner->deliver(path, tags); }, Qt::QueuedConnection);
    }
    const std::lock_guard lock(shared->mutex);
    shared->finished = true;
    shared->wake.notify_all();
}

} // namespace

DiscovererTagReader::DiscovererTagReader(Done done)
    : done_(std::move(done)), shared_(std::make_shared<Shared>())
{
    shared_->owner = this;
    std::thread([shared = shared_] { runWorker(shared); }).detach();
}

DiscovererTagReader::~DiscovererTagReader()
{
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->owner = nullptr;
    shared_->wake.notify_all();
    // A worker stuck in a file keeps only the shared state alive, and ends with the process.
    shared_->wake.wait_for(lock, kStopWait, [this] { return shared_->finished; });
}

void DiscovererTagReader::deliver(const std::string& path, const TrackTags& tags)
{
    done_(path, tags);
}

void DiscovererTagReader::read(const std::string& path)
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->pending = path;
    }
    shared_->wake.notify_all();
}
