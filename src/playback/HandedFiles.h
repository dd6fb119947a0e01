#pragma once
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>
#include <string>

// The files handed to playbin to follow the current one, until each is heard. The output
// plays what it holds of the file before for a while after playbin moved on, so a handed
// file's start, or its failure, is told only when the position the output reports shows that
// playback has reached it. UI thread only.
class HandedFiles final : public QObject
{
  public:
    struct Hooks {
        std::function<std::optional<double>()> position; // the output's, when it answers
        std::function<double()> length;                  // of the file heard now; 0: unknown
        std::function<bool()> playing;                   // asked to play, not paused
        std::function<bool()> playingReached;            // the pipeline has reached PLAYING
        std::function<void()> heard;                     // the first handed file is heard now
        std::function<void()> failureReached;            // the file before it was heard whole
    };
    explicit HandedFiles(Hooks hooks);

    void add(const std::string& path) { files_.push_back(path); }
    bool empty() const { return files_.empty(); }
    const std::string& first() const { return files_.front(); }
    // The first file, heard now, leaves the list.
    std::string takeFirst();
    // Forgets them all, with a start or a failure waiting.
    void clear();

    // A new stream reached the output: the first file's, once the output plays it.
    void streamStarted();
    bool startWaiting() const { return startWaiting_; }

    // The first file failed: told once the file before has been heard to its end (see
    // watchFailure), or at the end of the stream.
    void holdFailure(const std::string& text);
    bool failureHeld() const { return !failure_.empty(); }
    void watchFailure() { watch_.start(); }
    std::string takeFailure();

  private:
    void onWatch();

    Hooks hooks_;
    std::deque<std::string> files_; // in order: a short file drains before the one ahead starts
    QTimer watch_;
    bool startWaiting_ = false;  // a handed file's stream started, not heard yet
    double positionAtStart_ = 0; // the ending file's position when that stream started
    int startWaitTicks_ = 0;
    std::string failure_;     // the error of the first file, told once playback reaches it
    double lastWatched_ = -1; // the position the watch saw last, and for how many ticks
    int stalledTicks_ = 0;
};
