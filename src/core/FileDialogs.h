#pragma once
#include <string>

// The files a dialog offers.
enum class DialogKind {
    MediaFiles,
    Playlists,
};

// The open and save dialogs. Both give the empty text when the user cancels or anything fails.
class FileDialogs
{
  public:
    virtual ~FileDialogs() = default;
    virtual std::string showOpenDialog(DialogKind kind, const std::string& title) = 0;
    virtual std::string showSaveDialog(DialogKind kind, const std::string& title) = 0;
};
