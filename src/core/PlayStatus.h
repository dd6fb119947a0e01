#pragma once
#include "core/PlayState.h"
#include "core/Signal.h"

#include <optional>
#include <string>

// The play state as the transport shows it to the user: the engine's, except that a file
// the engine could not play counts as stopped. Views follow it instead of the engine.
// Nothing is known before the first file was tried.
class PlayStatus
{
  public:
    std::optional<PlayState> state() const { return state_; }
    void set(PlayState state)
    {
        if (state_ == state)
            return;
        state_ = state;
        changed.emit(state);
    }

    // The file named to the engine to follow the song that plays; empty: none. Views may
    // prepare it (the desktop reads its tags ahead).
    const std::string& upcoming() const { return upcoming_; }
    void setUpcoming(const std::string& path)
    {
        if (upcoming_ == path)
            return;
        upcoming_ = path;
        upcomingChanged.emit(path);
    }

    // What the stream that plays tells of itself: the title it plays now (its StreamTitle)
    // and the station's name. Empty while it has told nothing, and for a file.
    const std::string& streamTitle() const { return streamTitle_; }
    const std::string& station() const { return station_; }
    void setStreamTitle(const std::string& title)
    {
        if (streamTitle_ == title)
            return;
        streamTitle_ = title;
        streamTitleChanged.emit(title);
    }
    void setStation(const std::string& name)
    {
        if (station_ == name)
            return;
        station_ = name;
        stationChanged.emit(name);
    }
    // Both forgotten: another entry plays, or none.
    void clearStream()
    {
        setStreamTitle({});
        setStation({});
    }

    Signal<PlayState> changed;
    Signal<std::string> upcomingChanged;
    Signal<std::string> streamTitleChanged;
    Signal<std::string> stationChanged;

  private:
    std::optional<PlayState> state_;
    std::string upcoming_;
    std::string streamTitle_;
    std::string station_;
};
