#pragma once
// Fakes of what the tray menu reaches, shared by the tray's tests.
#include "support/Fakes.h"
#include "tray/TrayCommands.h"

#include <string>
#include <vector>

// Records every command as "Name" or "Name:argument".
class RecordingCommands : public TrayCommands
{
  public:
    std::vector<std::string> calls;
    void showEditor() override { calls.push_back("ShowEditor"); }
    void showAbout() override { calls.push_back("ShowAbout"); }
    void showVolumeBalance() override { calls.push_back("ShowVolumeBalance"); }
    void showHotkeys() override { calls.push_back("ShowHotkeys"); }
    void showHelp(const std::string& topic) override { calls.push_back("ShowHelp:" + topic); }
    void openDocument(const std::string& address) override
    {
        calls.push_back("OpenDocument:" + address);
    }
    void quit() override { calls.push_back("Quit"); }
    void setStatusText(const std::string& text) override { calls.push_back("Status:" + text); }
};
