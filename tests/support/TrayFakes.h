#pragma once
// Fakes of what the tray menu reaches, shared by the tray's tests.
#include "core/FileDialogs.h"
#include "tray/TrayCommands.h"

#include <string>
#include <vector>

// Records every command as "Name" or "Name:argument".
class RecordingCommands : public TrayCommands
{
  public:
    std::vector<std::string> calls;
    void showMain() override { calls.push_back("ShowMain"); }
    void showAbout() override { calls.push_back("ShowAbout"); }
    void showVolumeBalance() override { calls.push_back("ShowVolumeBalance"); }
    void showHotkeys() override { calls.push_back("ShowHotkeys"); }
    void showHelp(const std::string& topic) override { calls.push_back("ShowHelp:" + topic); }
    void openDocument(const std::string& address) override
    {
        calls.push_back("OpenDocument:" + address);
    }
    void exitProgram() override { calls.push_back("ExitProgram"); }
    void setStatusText(const std::string& text) override { calls.push_back("Status:" + text); }
};

// Dialogs the user always cancels.
class NoDialogs : public FileDialogs
{
  public:
    std::string showOpenDialog(int32_t, const std::string&) override { return {}; }
    std::string showSaveDialog(int32_t, const std::string&) override { return {}; }
};
