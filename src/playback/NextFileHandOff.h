#pragma once
#include <gst/gst.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

// The file that follows the current one in playbin, named ahead on the UI thread and taken by
// playbin's about-to-finish on a streaming thread, which never waits for the UI thread: it
// takes what is there and only tells.
//
// Also carries the file a switch in place brings in: the engine seeks to the end of the
// current file, and about-to-finish takes that file instead of the one named to follow.
//
// Threads: every call but the take belongs to the UI thread; the take runs on a streaming
// thread and calls `taken` there, which must only post.
class NextFileHandOff
{
  public:
    // A named file was handed to playbin (not for a switch in place); on the streaming thread.
    using Taken = std::function<void(const std::string& path)>;
    explicit NextFileHandOff(Taken taken);
    NextFileHandOff(const NextFileHandOff&) = delete;
    NextFileHandOff& operator=(const NextFileHandOff&) = delete;

    // From now on playbin's about-to-finish takes the file here.
    void attach(GstElement* playbin);

    // Names the file to follow; empty: none. Ignored while a take has not been seen on the
    // UI thread: the name was chosen before it, and the file after the taken one comes next.
    void setNext(const std::string& path);
    // The UI thread has heard of a take.
    void takeSeen();
    // No streaming thread runs (the pipeline is READY or below): every take has been made
    // and is forgotten.
    void takesSettled();

    // The file a switch in place brings in; false when it cannot be made an address.
    bool switchTo(const std::string& path);
    void cancelSwitch();
    // Forgets the file named to follow and a switch not taken yet; takes happen again.
    void drop();
    // The current file plays again, alone, before a failure is told: nothing is taken.
    void hold();
    // For good: the engine goes.
    void close();

    // About-to-finish came for the current file: it has drained into playbin's queues.
    bool drained() const { return drained_; }
    void clearDrained() { drained_ = false; }

  private:
    static void onAboutToFinish(GstElement* playbin, gpointer self);
    void take(GstElement* playbin);

    Taken taken_;
    std::mutex lock_;
    std::string next_;     // named, not taken yet
    std::string switchTo_; // the file a switch in place brings in
    // Files taken, and those of them the UI thread has heard of: a name given between the two
    // was chosen before the take and is not the one to follow now.
    uint64_t takes_ = 0;
    uint64_t takesSeen_ = 0;
    bool closing_ = false;
    bool holding_ = false;
    std::atomic<bool> drained_{false};
};
