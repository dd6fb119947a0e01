#pragma once
// Fakes of what the tray menu reaches, shared by the tray's tests.
#include "core/FileDialogs.h"
#include "tray/TrayCommands.h"

#include <string>
#include <vector>

// Records every command as "Name" or "Name:argument".
class RecordingCommands : public TrayCommands {
public:
    std::vector<std::string> calls;
    void ShowMain() override { calls.push_back("ShowMain"); }
    void ShowAbout() override { calls.push_back("ShowAbout"); }
    void ShowVolumeBalance() override { calls.push_back("ShowVolumeBalance"); }
    void ShowHotkeys() override { calls.push_back("ShowHotkeys"); }
    void ShowHelp(const std::string& topic) override { calls.push_back("ShowHelp:" + topic); }
    void OpenDocument(const std::string& address) override { calls.push_back("OpenDocument:" + address); }
    void ExitProgram() override { calls.push_back("ExitProgram"); }
    void SetStatusText(const std::string& text) override { calls.push_back("Status:" + text); }
};

// Dialogs the user always cancels.
class NoDialogs : public FileDialogs {
public:
    std::string ShowOpenDialog(int32_t, const std::string&) override { return {}; }
    std::string ShowSaveDialog(int32_t, const std::string&) override { return {}; }
};
