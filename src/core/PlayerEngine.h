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

    virtual void Play() = 0;   // from the current position; resumes after Pause
    virtual void Pause() = 0;  // holds the position
    virtual void Stop() = 0;   // the caller then puts CurrentPosition 0
    // Opens the file and starts playing it at once; callers call no Play. Replacing a
    // playing file reports no Stopped in between.
    virtual void SetFileName(const std::string& path) = 0;
    virtual double CurrentPosition() = 0;          // seconds from the start
    virtual void SetCurrentPosition(double seconds) = 0; // seeks
    virtual double Duration() = 0;                 // seconds; 0 while unknown
    virtual int32_t PlayState() = 0;
    // Hundredths of a decibel: -9640 (silent) to 0 (loudest). Kept across files.
    virtual int32_t Volume() = 0;
    virtual void SetVolume(int32_t volume) = 0;
    // -9640..9640, 0 centred; positive attenuates the left channel. Kept across files.
    virtual int32_t Balance() = 0;
    virtual void SetBalance(int32_t balance) = 0;

    // Events. Set once by the owner of the transport.
    std::function<void(int32_t oldState, int32_t newState)> PlayStateChange;
    std::function<void()> EngineError;
};
