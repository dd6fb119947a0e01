#pragma once
#include "core/PlayState.h"
#include "core/Signal.h"

#include <cstdint>
#include <string>

// The quietest volume, and the strongest balance either way (hundredths of a decibel).
inline constexpr int32_t kSilentLevel = -9640;

// Plays one media file at a time; one instance for the whole run.
// All calls and all announcements happen on the UI thread.
class PlayerEngine
{
  public:
    virtual ~PlayerEngine() = default;

    virtual void play() = 0;  // from the current position; resumes after pause
    virtual void pause() = 0; // holds the position
    virtual void stop() = 0;  // the caller then puts the position to 0
    // Opens the file and starts playing it at once; callers call no play. Replacing a
    // playing file announces no Stopped in between, and keeps the sound output open.
    virtual void setFileName(const std::string& path) = 0;
    // Gapless playback: answers nearingEnd, only while it is being announced. The file
    // follows the current one sample for sample; queuedStarted tells when it took over.
    virtual void queueNext(const std::string& path) = 0;
    virtual double currentPosition() = 0;                // seconds from the start
    virtual void setCurrentPosition(double seconds) = 0; // seeks
    virtual double duration() = 0;                       // seconds; 0 while unknown
    virtual PlayState playState() = 0;
    // Hundredths of a decibel: kSilentLevel to 0 (loudest). Kept across files.
    virtual int32_t volume() = 0;
    // kSilentLevel..-kSilentLevel, 0 centred; positive attenuates the left channel. Kept
    // across files.
    virtual int32_t balance() = 0;

    // Announced when the level really changes, whoever set it.
    void setVolume(int32_t level)
    {
        const int32_t before = volume();
        applyVolume(level);
        if (volume() != before)
            volumeChanged.emit(volume());
    }
    void setBalance(int32_t level)
    {
        const int32_t before = balance();
        applyBalance(level);
        if (balance() != before)
            balanceChanged.emit(balance());
    }

    Signal<PlayState, PlayState> stateChanged; // old, new
    // The current file cannot be played. Between a queueNext and queuedStarted, the failure
    // is the queued file's.
    Signal<> failed;
    // The current file is about to end: a listener may call queueNext now. Without an answer
    // the file ends as any other, with Stopped.
    Signal<> nearingEnd;
    // The queued file took over from the one that ended; the state stays Playing.
    Signal<> queuedStarted;
    Signal<int32_t> volumeChanged;
    Signal<int32_t> balanceChanged;

  protected:
    virtual void applyVolume(int32_t level) = 0;
    virtual void applyBalance(int32_t level) = 0;
};
