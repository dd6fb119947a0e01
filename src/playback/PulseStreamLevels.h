#pragma once
#include <pulse/pulseaudio.h>

#include <cstdint>
#include <memory>
#include <string>

// Sets the level of each channel of our playback stream on the PulseAudio server, so that
// volume and balance act where the server mixes, at once, instead of after the music already
// handed to it (up to a second, see the engine's output buffer).
//
// The stream is found by a property that the output puts on it (tagProperty() = tag()). A
// stream that comes later, as after a stop, gets the levels as soon as the server announces
// it. Without a server nothing happens and nothing fails: connected() stays false, and the
// next set() looks for a server again.
//
// Threads: the calls may come from any thread; the server's answers run on a thread of
// libpulse's own, under its lock.
class PulseStreamLevels
{
  public:
    PulseStreamLevels();
    ~PulseStreamLevels();
    PulseStreamLevels(const PulseStreamLevels&) = delete;
    PulseStreamLevels& operator=(const PulseStreamLevels&) = delete;

    static const char* tagProperty() { return "tamboro.stream"; }
    const std::string& tag() const { return tag_; }

    // Hundredths of a decibel, as the engine keeps them.
    void set(int32_t volume, int32_t balance);

    // Whether the server has answered and listens for our stream.
    bool connected();
    // Whether the server, as it last told, has a sink to play to (a default one).
    bool hasSink();
    // The server's index of the tagged stream while it exists, else PA_INVALID_INDEX.
    uint32_t streamIndex();

  private:
    struct LoopFree {
        void operator()(pa_threaded_mainloop* loop) const;
    };
    struct ContextFree {
        void operator()(pa_context* context) const;
    };

    static void onContextState(pa_context* context, void* self);
    static void onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                        void* self);
    static void onServerInfo(pa_context* context, const pa_server_info* info, void* self);
    static void onStreamInfo(pa_context* context, const pa_sink_input_info* info, int last,
                             void* self);
    // A new connection in place of the one there was; under the loop's lock.
    void connectLocked();
    void applyLocked();

    std::string tag_;
    std::unique_ptr<pa_threaded_mainloop, LoopFree> loop_;
    std::unique_ptr<pa_context, ContextFree> context_;
    // Under the loop's lock.
    uint32_t index_ = PA_INVALID_INDEX;
    pa_channel_map channels_{};
    bool hasSink_ = false;
    int32_t volume_ = 0;
    int32_t balance_ = 0;
};
