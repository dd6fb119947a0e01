/*
 * Tests the command-line layer. parseCommandLine turns the arguments after the program name into
 * an action, a list of files and any unknown option, and argumentsOf drops argv[0]. sortNamedFiles
 * splits named files into those opened, in order, and refusal messages. The help, version and
 * unknown-option texts are checked against their expected wording.
 */
#include "app/CommandLine.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{

using Action = CommandLine::Action;
using Names = std::vector<std::string>;

// The cases fix these rules: an unknown option wins over a later --help and leaves no files, and a
// lone "-" is a file. After "--" every word is a file, and a file given before --version is still
// collected.
TEST(CommandLine, TellsOptionsFromFiles)
{
    const struct {
        Names arguments;
        Action action;
        Names files;
        std::string wrong;
    } cases[] = {
        {{}, Action::Run, {}, ""},
        {{"--help"}, Action::Help, {}, ""},
        {{"-h"}, Action::Help, {}, ""},
        {{"a.mp3", "--version"}, Action::Version, {"a.mp3"}, ""},
        {{"--frobnicate", "--help"}, Action::WrongOption, {}, "--frobnicate"},
        {{"-x"}, Action::WrongOption, {}, "-x"},
        {{"-"}, Action::Run, {"-"}, ""},
        {{"--", "--help", "-a.mp3"}, Action::Run, {"--help", "-a.mp3"}, ""},
        // Names exactly as given: quotes and blanks belong to them.
        {{"\"/m/Dad's \\\"best\\\" list.m3u\"", "/m/a b.mp3 "},
         Action::Run,
         {"\"/m/Dad's \\\"best\\\" list.m3u\"", "/m/a b.mp3 "},
         ""},
    };
    for (const auto& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        // The first argument labels a failing case; an empty list is shown as (none).
        const std::string what = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(line.action, c.action) << what;
        EXPECT_EQ(line.files, c.files) << what;
        EXPECT_EQ(line.wrongOption, c.wrong) << what;
    }
}

TEST(CommandLine, TakesTheArgumentsAfterTheProgramName)
{
    const char* argv[] = {"tamboro", "/my music/list.m3u", "b.mp3"};
    EXPECT_EQ(argumentsOf(3, argv), (Names{"/my music/list.m3u", "b.mp3"}));
    // With argc 1 only the program name is present, so the list is empty.
    EXPECT_TRUE(argumentsOf(1, argv).empty());
}

TEST(NamedFiles, OpensPlaylistsAndMediaInOrderAndTellsTheRest)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "album");
    std::filesystem::create_directories(dir / "disc.mp3");
    const Names given{"/m/b.MP3",
                      "/m/Dad's \"best\" list.m3u",
                      (dir / "album").string(),
                      "/m/notes.pdf",
                      "/m/a.txt",
                      (dir / "disc.mp3").string(),
                      "/m/gone.flac",
                      "https://radio.example/live",
                      "/m/radio.pls",
                      "ftp://radio.example/live"};
    // The opened list keeps the given order and accepts an upper-case .MP3, a .txt as a playlist,
    // a missing .flac and an https address. A folder is refused even when named disc.mp3, and
    // refusals also keep the given order.
    const NamedFiles named = sortNamedFiles(given);
    EXPECT_EQ(named.opened, (Names{"/m/b.MP3", "/m/Dad's \"best\" list.m3u", "/m/a.txt",
                                   "/m/gone.flac", "https://radio.example/live", "/m/radio.pls"}));
    EXPECT_EQ(
        named.refusals,
        (Names{"Tamboro opens files, not folders: " + (dir / "album").string() + " is a folder.",
               "Tamboro does not play /m/notes.pdf: it opens playlists (.m3u, .m3u8, .pls, .txt), "
               "http and https streams and the media formats listed in its help.",
               "Tamboro opens files, not folders: " + (dir / "disc.mp3").string() + " is a folder.",
               "Tamboro does not play ftp://radio.example/live: it opens playlists (.m3u, .m3u8, "
               ".pls, .txt), http and https streams and the media formats listed in its help."}));
}

TEST(CommandLine, HelpNamesTheOptionsAndWhereThingsLive)
{
    const std::string help = usageText("/home/u/.config/Quorvane/Tamboro.ini", "/home/u/state");
    for (const char* part :
         {"Usage: tamboro", "--help", "--version", "PLAYLIST", "MEDIA-FILE", "STREAM-URL", ".pls",
          "/home/u/.config/Quorvane/Tamboro.ini", "/home/u/state"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    // rfind at position 0 matches only at the start, so this checks that the version text begins
    // with the name and a space.
    EXPECT_EQ(versionText().rfind("Tamboro ", 0), 0U);
    EXPECT_EQ(wrongOptionText("--x"),
              "tamboro: unknown option --x\nTry 'tamboro --help' for more.\n");
}

} // namespace
