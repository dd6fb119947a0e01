/*
 * Turns the program's arguments into a list, splits options from file names, and sorts the file
 * names into those the program opens and a message for each it refuses. argumentsOf gives the list
 * that parseCommandLine reads, and the files parseCommandLine gathers are the input sortNamedFiles
 * takes. The remaining functions build the help, version and unknown-option texts the caller
 * prints.
 */
#include "app/CommandLine.h"

#include "core/FilePaths.h"
#include "core/StreamUrl.h"
#include "core/Version.h"

#include <filesystem>
#include <system_error>

std::vector<std::string> argumentsOf(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    // Starts at 1 so the program's own name is left out.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    // Turns false for good once "--" is seen, so every argument after it is a file name.
    bool options = true;
    for (const std::string& argument : arguments) {
        // A lone "-" is no option: it is taken as a name like any other.
        if (!options || argument.size() < 2 || argument[0] != '-') {
            line.files.push_back(argument);
            continue;
        }
        // "--" itself is not added to the files.
        if (argument == "--") {
            options = false;
        } else if (argument == "--help" || argument == "-h") {
            // Parsing stops at the first Help, Version or unknown option; files gathered before it
            // stay in line.files, and arguments after it are never looked at.
            line.action = CommandLine::Action::Help;
            return line;
        } else if (argument == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        } else {
            // Any other dash argument of two or more characters, such as "-v" or "--foo", is
            // unknown.
            line.action = CommandLine::Action::WrongOption;
            line.wrongOption = argument;
            return line;
        }
    }
    return line;
}

NamedFiles sortNamedFiles(const std::vector<std::string>& files)
{
    NamedFiles named;
    for (const std::string& file : files) {
        // With an error_code, is_directory does not throw; a name it cannot check counts as no
        // folder and goes on to the name tests.
        std::error_code error;
        const std::string name = displayName(file);
        // Stream URLs are tested first, so they never reach the filesystem check.
        if (isStreamUrl(file)) {
            named.opened.push_back(file);
        } else if (std::filesystem::is_directory(file, error)) {
            named.refusals.push_back("Tamboro opens files, not folders: " + name + " is a folder.");
        } else if (isPlaylistFileName(file) || isPlayableFileName(file)) {
            named.opened.push_back(file);
        } else {
            named.refusals.push_back("Tamboro does not play " + name +
                                     ": it opens playlists (.m3u, .m3u8, .pls, .txt), http and "
                                     "https streams and the media formats listed in its help.");
        }
    }
    return named;
}

std::string usageText(const std::string& settingsFile, const std::string& sessionFolder)
{
    // The two paths are spliced in as given, each on its own line at the end.
    return "Usage: tamboro [OPTION]... [PLAYLIST | MEDIA-FILE | STREAM-URL]...\n"
           "A small audio player in the system tray.\n"
           "\n"
           "  -h, --help     show this help and end\n"
           "      --version  show the version and end\n"
           "      --         what follows are file names, even when they begin with -\n"
           "\n"
           "A PLAYLIST (.m3u, .m3u8, .pls or .txt) replaces the playlist and its first entry\n"
           "plays; MEDIA-FILEs and STREAM-URLs (http:// or https://) are added to the playlist\n"
           "and the first of them plays. Names are taken exactly as given. Without files, the last "
           "session's playlist comes back, not\n"
           "played. When Tamboro already runs, the files go to the running player.\n"
           "\n"
           "Settings:     " +
           settingsFile +
           "\n"
           "Last session: " +
           sessionFolder + "\n";
}

std::string versionText()
{
    return std::string("Tamboro ") + kVersion + "\n";
}

std::string wrongOptionText(const std::string& option)
{
    return "tamboro: unknown option " + option + "\nTry 'tamboro --help' for more.\n";
}
