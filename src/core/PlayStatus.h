#pragma once
#include "core/PlayState.h"
#include "core/Signal.h"

#include <optional>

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

    Signal<PlayState> changed;

  private:
    std::optional<PlayState> state_;
};
