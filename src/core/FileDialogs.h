#pragma once
#include <cstdint>
#include <string>

// The open and save dialogs. Kind 1 offers media files, any other kind playlists.
// Both give the empty text when the user cancels or anything fails.
class FileDialogs
{
  public:
    virtual ~FileDialogs() = default;
    virtual std::string showOpenDialog(int32_t kind, const std::string& title) = 0;
    virtual std::string showSaveDialog(int32_t kind, const std::string& title) = 0;
};
