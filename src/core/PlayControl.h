#pragma once
#include <cstdint>
#include <string>

// The transport as every module reaches it through Core: the one way into playback. The
// transport in playback/ serves it; all calls on the UI thread.
class PlayControl
{
  public:
    virtual ~PlayControl() = default;

    // Resumes a paused song; while stopped, starts the current entry, else the one the last
    // stop left, else the first. With an empty playlist it does nothing.
    virtual void play() = 0;
    // The entry that plays or pauses, or the one Play would start while stopped; 0 with an
    // empty playlist.
    virtual int32_t trackEntry() const = 0;
    virtual void pause() = 0;
    // The engine stops and the current entry is let go; the stop moves nothing on.
    virtual void stop() = 0;
    // +1 or -1 in order, wrapping; a random pick in random mode.
    virtual void next() = 0;
    virtual void previous() = 0;
    // As many next (positive) or previous (negative) steps as `steps` says, with only the
    // entry they end on opened: a burst of commands costs one switch. In random mode one pick.
    virtual void skip(int32_t steps) = 0;
    // Plays entry n when its file exists, from startAt seconds, else tells the user; n
    // outside 1..count does nothing.
    virtual void playEntry(int32_t n, double startAt) = 0;
    void playEntry(int32_t n) { playEntry(n, 0); }

    // Entry n, brought back from the last run, becomes the current one, stopped: the first
    // Play opens it at `seconds`, and until then a song that ends moves nothing on.
    virtual void restoreEntry(int32_t n, double seconds) = 0;
    // Puts the theme sound into the engine in place of whatever played; its end or its
    // failure is no entry's.
    virtual void playThemeSound(const std::string& path) = 0;
    // Where the next run resumes the current entry, in seconds: where it was brought back
    // while it has not played since, where the engine is while an entry plays or pauses,
    // else 0.
    virtual double resumePosition() = 0;
};
