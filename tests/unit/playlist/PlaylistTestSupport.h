#pragma once
// Helpers shared by the playlist tests.
#include "core/FileDialogs.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

// Dialogs that give what they were told and remember how they were asked.
class FakeDialogs : public FileDialogs
{
  public:
    std::string answer;
    std::vector<std::string> asked; // "open:<kind>:<title>" or "save:<kind>:<title>"

    std::string showOpenDialog(DialogKind kind, const std::string& title) override
    {
        asked.push_back("open:" + kindName(kind) + ":" + title);
        return answer;
    }
    std::string showSaveDialog(DialogKind kind, const std::string& title) override
    {
        asked.push_back("save:" + kindName(kind) + ":" + title);
        return answer;
    }

  private:
    static std::string kindName(DialogKind kind)
    {
        return kind == DialogKind::MediaFiles ? "media" : "playlists";
    }
};

// The entries of the playlist, first to last.
inline std::vector<std::string> entries(const Playlist& playlist)
{
    return playlist.entries();
}

// Media files that exist on disk, named as given, in one temporary folder.
struct MediaFolder {
    TempDir dir;
    std::string make(const std::string& name) const { return dir.write(name, "x").string(); }
    std::vector<std::string> make(const std::vector<std::string>& names) const
    {
        std::vector<std::string> paths;
        for (const auto& n : names)
            paths.push_back(make(n));
        return paths;
    }
};
