#pragma once
#include <gst/gst.h>

#include <atomic>
#include <string>

// Why a stream could not be played, as the user is told it: the server's answer ("Not Found
// (404)"), a connection that could not be made or timed out, else GStreamer's text.
std::string streamFailureReason(const GError* error, const char* debug);

// What playbin reads a stream through: the HTTP source, identified as the program, with a
// time limit, and never another kind of source while a stream plays (an HLS list naming a
// file: address, say), so nothing but http and https is ever reached through a stream. The
// HTTP library follows redirects only to http and https addresses by itself.
//
// Threads: attach and setStreaming belong to the UI thread; the handlers run on GStreamer's
// threads and only read the flag.
class StreamSource
{
  public:
    void attach(GstElement* playbin);
    // The pipeline is given a stream now (true) or a file.
    void setStreaming(bool streaming) { streaming_ = streaming; }
    bool streaming() const { return streaming_; }

  private:
    static void onSourceSetup(GstElement* playbin, GstElement* source, gpointer self);
    static void onElementAdded(GstBin* playbin, GstBin* bin, GstElement* element, gpointer self);

    std::atomic<bool> streaming_{false};
};
