#include "playback/HandedFiles.h"

#include <algorithm>
#include <utility>

namespace
{

// How often the output's position is looked at while a start or a failure waits to be heard,
// and how many looks at a position that does not move mean the output ran dry short of the
// length it was told (a busy machine can hold the music up for a while).
constexpr int kWatchMs = 20;
constexpr int kStalledTicks = 100;
// A start not seen in the position by then is announced anyway.
constexpr int kStartWaitTicks = 150;
// A position this early after a stream start is the new file's.
constexpr double kStartedBelowSeconds = 0.5;

} // namespace

HandedFiles::HandedFiles(Hooks hooks) : hooks_(std::move(hooks))
{
    watch_.setParent(this); // goes along when this moves to another thread
    watch_.setInterval(kWatchMs);
    connect(&watch_, &QTimer::timeout, this, &HandedFiles::onWatch);
}

std::string HandedFiles::takeFirst()
{
    std::string path = std::move(files_.front());
    files_.pop_front();
    return path;
}

void HandedFiles::clear()
{
    files_.clear();
    startWaiting_ = false;
    failure_.clear();
    watch_.stop();
}

void HandedFiles::streamStarted()
{
    if (files_.empty() || startWaiting_)
        return;
    // The output still plays what it holds of the file before: the new one is heard once
    // the position the output reports starts again from its beginning.
    startWaiting_ = true;
    positionAtStart_ = 0;
    startWaitTicks_ = 0;
    watch_.start();
    onWatch(); // a sink that holds nothing ahead plays it now
}

void HandedFiles::holdFailure(const std::string& text)
{
    failure_ = text;
    lastWatched_ = -1;
    stalledTicks_ = 0;
    startWaitTicks_ = 0;
}

std::string HandedFiles::takeFailure()
{
    return std::exchange(failure_, {});
}

void HandedFiles::onWatch()
{
    if (!startWaiting_ && failure_.empty()) {
        watch_.stop();
        return;
    }
    if (!hooks_.playing()) {
        stalledTicks_ = 0; // paused: nothing moves, nothing ends
        return;
    }
    const std::optional<double> position = hooks_.position();
    if (!position)
        return;
    const double seconds = *position;
    if (startWaiting_) {
        // The output answers for the new file as soon as it has it, 0 until its first
        // sample is heard; for the file before, a late position or one that still grows.
        const bool newFile =
            seconds > 0 && (seconds < kStartedBelowSeconds || seconds < positionAtStart_);
        if (newFile || ++startWaitTicks_ >= kStartWaitTicks) {
            startWaiting_ = false;
            hooks_.heard();
        } else {
            positionAtStart_ = std::max(positionAtStart_, seconds);
        }
        return;
    }
    // The file before is heard to its last sample, then the failure is told. The output stops
    // moving when it has played all it holds; before it plays (a short file drains, and its
    // follower fails, before it starts) nothing is stalled yet, for a while.
    const bool started = hooks_.playingReached() || ++startWaitTicks_ >= kStartWaitTicks;
    stalledTicks_ = started && seconds == lastWatched_ ? stalledTicks_ + 1 : 0;
    lastWatched_ = seconds;
    const double length = hooks_.length();
    if ((length > 0 && seconds >= length) || stalledTicks_ >= kStalledTicks)
        hooks_.failureReached();
}
