#pragma once
#include "playlist/Session.h"

#include <string>

// The kept session on disk: session.m3u and session.marks in one folder of the user's state,
// each replaced whole through a temporary file, so a crash never leaves half of one.
class SessionFiles final : public SessionStore
{
  public:
    // An empty folder keeps nothing: reads find nothing and writes do nothing.
    explicit SessionFiles(std::string folder);

    FileBytes read(SessionFile file) override;
    std::string write(std::string_view playlist, std::string_view marks) override;
    std::string setAside(SessionFile file) override;
    std::string path(SessionFile file) const override;
    // The folder, or the nearest folder above it that exists, when it is no folder or the
    // user may not write to it.
    std::string writeObstacle() const override;

  private:
    std::string folder_;
};

// $XDG_STATE_HOME/tamboro, else ~/.local/state/tamboro.
std::string defaultSessionFolder();
