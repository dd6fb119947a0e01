#pragma once
#include <string>
#include <vector>

// What the command line asks for. Options come first or anywhere; "--" ends them, so a file
// whose name begins with "-" can still be named.
struct CommandLine {
    enum class Action { Run, Help, Version, WrongOption };
    Action action = Action::Run;
    std::vector<std::string> files{}; // every other argument, in order, exactly as given
    std::string wrongOption{};        // the option not known, for WrongOption
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The arguments after the program's name.
std::vector<std::string> argumentsOf(int argc, const char* const* argv);

// The files named on a command line, sorted: playlists and media files the program opens, in
// the order given, and a message for each argument it cannot open (a folder, another kind
// of file).
struct NamedFiles {
    std::vector<std::string> opened{};
    std::vector<std::string> refusals{};
};
NamedFiles sortNamedFiles(const std::vector<std::string>& files);

// `tamboro --help`: usage, options, arguments, and where settings and the session live.
std::string usageText(const std::string& settingsFile, const std::string& sessionFolder);
// `tamboro --version`.
std::string versionText();
// The error for an option not known, with a pointer to --help.
std::string wrongOptionText(const std::string& option);
