#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Plays one media file at a time; one instance for the whole run.
// All calls and both events happen on the UI thread.
class PlayerEngine {
public:
    // Play states as the engine reports them.
    enum State : int32_t {
        Stopped = 0,
        Paused = 1,
        Playing = 2,
    };

    virtual ~PlayerEngine() = default;

    virtual void play() = 0;   // from the current position; resumes after Pause
    virtual void pause() = 0;  // holds the position
    virtual void stop() = 0;   // the caller then puts currentPosition 0
    // Opens the file and starts playing it at once; callers call no Play. Replacing a
    // playing file reports no Stopped in between.
    virtual void setFileName(const std::string& path) = 0;
    virtual double currentPosition() = 0;          // seconds from the start
    virtual void setCurrentPosition(double seconds) = 0; // seeks
    virtual double duration() = 0;                 // seconds; 0 while unknown
    virtual int32_t playState() = 0;
    // Hundredths of a decibel: -9640 (silent) to 0 (loudest). Kept across files.
    virtual int32_t volume() = 0;
    virtual void setVolume(int32_t volume) = 0;
    // -9640..9640, 0 centred; positive attenuates the left channel. Kept across files.
    virtual int32_t balance() = 0;
    virtual void setBalance(int32_t balance) = 0;

    // Events. Set once by the owner of the transport.
    std::function<void(int32_t oldState, int32_t newState)> playStateChange;
    std::function<void()> engineError;
};
