/*
 * Sets the volume and balance of this program's own stream on a PulseAudio server. The constructor
 * makes a threaded main loop, connects a context and starts the loop. Callbacks on the loop thread
 * then subscribe to stream, sink and server events and find the sink input whose property carries
 * tag_, keeping its index and channel map. set and the three queries run on the caller's thread
 * under LoopLock, because volume_, balance_, index_ and hasSink_ are shared with those callbacks.
 * Functions ending in Locked expect the lock to be held already.
 */
#include "playback/PulseStreamLevels.h"

#include "playback/EngineLevels.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace
{

// Holds libpulse's lock for a scope; the calls under it never block for long.
class LoopLock
{
  public:
    // Locks on construction and unlocks on destruction, so every return path of set and the
    // queries releases libpulse's lock.
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop)
    {
        pa_threaded_mainloop_lock(loop_);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

  private:
    pa_threaded_mainloop* loop_;
};

// libpulse hands back an operation for every request; we never wait for these.
void release(pa_operation* operation)
{
    // A request that could not be sent gives null; unref drops only this reference, and the
    // request itself goes on.
    if (operation)
        pa_operation_unref(operation);
}

// Rear, side and top positions count too, so balance turns down every speaker on one side.
bool isLeft(pa_channel_position_t position)
{
    switch (position) {
    case PA_CHANNEL_POSITION_FRONT_LEFT:
    case PA_CHANNEL_POSITION_REAR_LEFT:
    case PA_CHANNEL_POSITION_FRONT_LEFT_OF_CENTER:
    case PA_CHANNEL_POSITION_SIDE_LEFT:
    case PA_CHANNEL_POSITION_TOP_FRONT_LEFT:
    case PA_CHANNEL_POSITION_TOP_REAR_LEFT:
        return true;
    default:
        return false;
    }
}

bool isRight(pa_channel_position_t position)
{
    switch (position) {
    case PA_CHANNEL_POSITION_FRONT_RIGHT:
    case PA_CHANNEL_POSITION_REAR_RIGHT:
    case PA_CHANNEL_POSITION_FRONT_RIGHT_OF_CENTER:
    case PA_CHANNEL_POSITION_SIDE_RIGHT:
    case PA_CHANNEL_POSITION_TOP_FRONT_RIGHT:
    case PA_CHANNEL_POSITION_TOP_REAR_RIGHT:
        return true;
    default:
        return false;
    }
}

// Levels are in hundredths of a dB, so -600 is -6 dB; anything at or below kSilentLevel mutes
// outright, since a dB gain never reaches zero.
pa_volume_t toServerVolume(int32_t level)
{
    return level <= kSilentLevel ? PA_VOLUME_MUTED : pa_sw_volume_from_dB(level / 100.0);
}

} // namespace

void PulseStreamLevels::LoopFree::operator()(pa_threaded_mainloop* loop) const
{
    pa_threaded_mainloop_free(loop);
}

void PulseStreamLevels::ContextFree::operator()(pa_context* context) const
{
    pa_context_unref(context);
}

PulseStreamLevels::PulseStreamLevels()
{
    // The process id plus a process-wide counter give each instance, in this or another process,
    // its own tag to find its stream by.
    static std::atomic<unsigned> made{0};
    tag_ = std::to_string(getpid()) + "." + std::to_string(++made);

    loop_.reset(pa_threaded_mainloop_new());
    if (!loop_)
        return;
    // The lock is not taken because the loop is not running yet, so no other thread can touch the
    // context.
    connectLocked(); // nothing runs the loop yet
    // With no context, set later finds the state failed and tries connectLocked again.
    if (pa_threaded_mainloop_start(loop_.get()) < 0)
        context_.reset();
}

void PulseStreamLevels::connectLocked()
{
    // The old context's callbacks are cleared first, so its late state changes or events cannot
    // write index_ or hasSink_ once a new context owns them.
    if (context_) {
        pa_context_set_state_callback(context_.get(), nullptr, nullptr);
        pa_context_set_subscribe_callback(context_.get(), nullptr, nullptr);
        pa_context_disconnect(context_.get());
    }
    // A stream index belongs to the old connection, so it is forgotten until the new context finds
    // the stream.
    index_ = PA_INVALID_INDEX;
    hasSink_ = false;
    context_.reset(pa_context_new(pa_threaded_mainloop_get_api(loop_.get()), "Tamboro"));
    if (!context_)
        return;
    pa_context_set_state_callback(context_.get(), &PulseStreamLevels::onContextState, this);
    pa_context_set_subscribe_callback(context_.get(), &PulseStreamLevels::onEvent, this);
    // Starting a server of our own is not ours to do: without one, levels stay in the music.
    if (pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        context_.reset();
}

PulseStreamLevels::~PulseStreamLevels()
{
    if (!loop_)
        return;
    if (context_) {
        LoopLock lock(loop_.get());
        pa_context_set_state_callback(context_.get(), nullptr, nullptr);
        pa_context_set_subscribe_callback(context_.get(), nullptr, nullptr);
        pa_context_disconnect(context_.get());
    }
    pa_threaded_mainloop_stop(loop_.get());
}

void PulseStreamLevels::onContextState(pa_context* context, void* self)
{
    // Only READY starts the work here; a context that failed is connected again at the next set.
    if (pa_context_get_state(context) != PA_CONTEXT_READY)
        return;
    release(pa_context_subscribe(context,
                                 static_cast<pa_subscription_mask_t>(
                                     PA_SUBSCRIPTION_MASK_SINK_INPUT | PA_SUBSCRIPTION_MASK_SINK |
                                     PA_SUBSCRIPTION_MASK_SERVER),
                                 nullptr, nullptr));
    // The stream may be there already.
    release(pa_context_get_sink_input_info_list(context, &PulseStreamLevels::onStreamInfo, self));
    release(pa_context_get_server_info(context, &PulseStreamLevels::onServerInfo, self));
}

// Sinks come and go (a device plugged in or out); the server names a default one while it
// has any.
void PulseStreamLevels::onServerInfo(pa_context*, const pa_server_info* info, void* self)
{
    // A default sink with an empty name counts as none.
    static_cast<PulseStreamLevels*>(self)->hasSink_ =
        info && info->default_sink_name && *info->default_sink_name;
}

void PulseStreamLevels::onEvent(pa_context* context, pa_subscription_event_type_t type,
                                uint32_t index, void* self)
{
    auto* levels = static_cast<PulseStreamLevels*>(self);
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    // Any sink or server event re-reads the server info, since the default sink may have changed.
    if (facility == PA_SUBSCRIPTION_EVENT_SINK || facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        release(pa_context_get_server_info(context, &PulseStreamLevels::onServerInfo, self));
        return;
    }
    if (facility != PA_SUBSCRIPTION_EVENT_SINK_INPUT)
        return;
    switch (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) {
    case PA_SUBSCRIPTION_EVENT_NEW:
        release(
            pa_context_get_sink_input_info(context, index, &PulseStreamLevels::onStreamInfo, self));
        break;
    case PA_SUBSCRIPTION_EVENT_REMOVE:
        // Only this program's stream's removal forgets the index; applyLocked then does nothing
        // until a NEW event finds the stream again.
        if (index == levels->index_)
            levels->index_ = PA_INVALID_INDEX;
        break;
    default:
        break; // changes, our own among them, are the server's to keep
    }
}

void PulseStreamLevels::onStreamInfo(pa_context*, const pa_sink_input_info* info, int last,
                                     void* self)
{
    auto* levels = static_cast<PulseStreamLevels*>(self);
    // A list request ends with one more call that has last set and no info.
    if (last || !info)
        return;
    const char* tag = pa_proplist_gets(info->proplist, tagProperty());
    // Streams of other programs, or of other instances, carry another tag or none and are skipped.
    if (!tag || levels->tag_ != tag)
        return;
    levels->index_ = info->index;
    // The channel map is kept so applyLocked can give one value per channel, in the stream's own
    // order.
    levels->channels_ = info->channel_map;
    levels->applyLocked();
}

void PulseStreamLevels::applyLocked()
{
    // Without a ready context and a known stream nothing is sent; volume_ and balance_ stay stored
    // and go out when onStreamInfo finds the stream.
    if (!context_ || index_ == PA_INVALID_INDEX ||
        pa_context_get_state(context_.get()) != PA_CONTEXT_READY)
        return;
    const SideLevels sides = sideLevels(volume_, balance_);
    pa_cvolume volume;
    pa_cvolume_init(&volume);
    volume.channels = channels_.channels;
    for (unsigned i = 0; i < channels_.channels; ++i) {
        const pa_channel_position_t position = channels_.map[i];
        // Channels in the middle (centre, bass, mono) keep the volume: balance only ever
        // attenuates one side.
        const int32_t level = isLeft(position)    ? sides.left
                              : isRight(position) ? sides.right
                                                  : std::max(sides.left, sides.right);
        volume.values[i] = toServerVolume(level);
    }
    // No completion callback is given, and the result is never waited for.
    release(pa_context_set_sink_input_volume(context_.get(), index_, &volume, nullptr, nullptr));
}

void PulseStreamLevels::set(int32_t volume, int32_t balance)
{
    if (!loop_)
        return;
    LoopLock lock(loop_.get());
    volume_ = volume;
    balance_ = balance;
    // A server that went away (restarted, say) is looked for again; no timer polls for it.
    const pa_context_state_t state =
        context_ ? pa_context_get_state(context_.get()) : PA_CONTEXT_FAILED;
    // connectLocked runs here with the loop lock held while the loop runs.
    if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
        connectLocked(); // the levels go out once it answers
    else
        applyLocked();
}

bool PulseStreamLevels::connected()
{
    if (!loop_)
        return false;
    LoopLock lock(loop_.get());
    return context_ && pa_context_get_state(context_.get()) == PA_CONTEXT_READY;
}

bool PulseStreamLevels::hasSink()
{
    if (!loop_)
        return false;
    LoopLock lock(loop_.get());
    return hasSink_;
}

uint32_t PulseStreamLevels::streamIndex()
{
    if (!loop_)
        return PA_INVALID_INDEX;
    LoopLock lock(loop_.get());
    return index_;
}
