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
    // Gapless playback: the file that follows the current one sample for sample (or the one
    // handed over last, see nextTaken); empty: none, so the current one ends with Stopped.
    // Named ahead, at any time; a later call replaces a name not taken yet. The engine takes
    // it near the end of the current file without asking anybody; setFileName and stop
    // forget it. A file that is no regular file by then is not taken.
    virtual void setNext(const std::string& path) = 0;
    virtual double currentPosition() = 0;                // seconds from the start
    virtual void setCurrentPosition(double seconds) = 0; // seeks
    virtual double duration() = 0;                       // seconds; 0 while unknown
    virtual PlayState playState() = 0;
    // Hundredths of a decibel: kSilentLevel to 0 (loudest). Kept across files.
    virtual int32_t volume() = 0;
    // kSilentLevel..-kSilentLevel, 0 centred; positive attenuates the left channel. Kept
    // across files.
    virtual int32_t balance() = 0;
    // Why the current file or stream failed, in a few words; empty when not known.
    virtual std::string failureReason() { return {}; }
    // The file opened last is a stream: it has no length and plays live, without seeking.
    virtual bool playsStream() { return false; }

    // Announced when the level really changes, whoever set it.
    void setVolume(int32_t level)
    {
        const int32_t before = volume();
        applyVolume(level);
        if (volume() != before)
            volumeChanged.emit(volume());
    }
    // A seek the listeners hear of (the desktop tells its clients of a jump in the
    // position); setCurrentPosition alone is for the transport's own bookkeeping.
    void seek(double seconds)
    {
        setCurrentPosition(seconds);
        seeked.emit(seconds);
    }
    void setBalance(int32_t level)
    {
        const int32_t before = balance();
        applyBalance(level);
        if (balance() != before)
            balanceChanged.emit(balance());
    }

    Signal<PlayState, PlayState> stateChanged; // old, new
    // The current file cannot be played. Between nextTaken and queuedStarted the failure is
    // the file handed over: it is announced once the current file has been heard to its
    // end, and the engine is then stopped without a Stopped announcement.
    Signal<> failed;
    // The file named by setNext (its path) was handed over to follow the current one: it can
    // no longer be replaced, and setNext from now on names the file after it.
    Signal<std::string> nextTaken;
    // The file handed over is heard now, in place of the one that ended; the state stays
    // Playing.
    Signal<> queuedStarted;
    // The sound output went away (the sound server ended, the device was removed): the
    // engine is Paused at the song and place it had, and goes on by itself once the output
    // is back, unless paused or stopped meanwhile. Announced once until then; no failure is.
    Signal<> outputLost;
    Signal<int32_t> volumeChanged;
    Signal<int32_t> balanceChanged;
    Signal<double> seeked; // seconds
    // What a stream (an http or https address) tells while it plays: the title it plays now
    // (the ICY StreamTitle) and the station's name. Each announced once per change.
    Signal<std::string> streamTitle;
    Signal<std::string> stationName;

  protected:
    virtual void applyVolume(int32_t level) = 0;
    virtual void applyBalance(int32_t level) = 0;
};
