#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct Case {
    const char* arguments;
    std::optional<std::string> playlist;
};

TEST(CommandLine, TakesOneMediaFileExactlyAsGiven)
{
    const struct {
        std::vector<const char*> arguments;
        std::optional<std::string> file;
    } cases[] = {
        {{"/music/song.mp3"}, "/music/song.mp3"},
        {{"/music/Rock 'n' Roll.WAV"}, "/music/Rock 'n' Roll.WAV"},
        {{"/video/clip.avi"}, "/video/clip.avi"},
        {{"/music/party.m3u"}, std::nullopt}, // a playlist: the command-line rule takes it
        {{"/music/notes.pdf"}, std::nullopt},
        {{"/music/a.mp3", "/music/b.mp3"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"tamboro"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(mediaFileFromArguments(static_cast<int>(argv.size()), argv.data()), c.file)
            << (c.arguments.empty() ? "(none)" : c.arguments[0]);
    }
}

TEST(CommandLine, TakesThePlaylistPath)
{
    const Case cases[] = {
        {"\"/music/party.m3u\"", "/music/party.m3u"},
        {"/music/PARTY.TxT", "/music/PARTY.TxT"},
        {"/music/song.mp3", std::nullopt},
        {"/music", std::nullopt},
        {"", std::nullopt},
        {".m3u", ".m3u"},
        {"/music/party.m3u8", "/music/party.m3u8"},
        {"\"/music/Party.M3U8\"", "/music/Party.M3U8"},
        {"/music/party.m3u8 ", std::nullopt},
        {"/music/party.m3u88", std::nullopt},
        {"/Rock 'n' Roll/list.m3u", "/Rock n Roll/list.m3u"},
        {"\"/a/one.m3u\" \"/b/two.m3u\"", "/a/one.m3u /b/two.m3u"},
        {"/music/party.m3u ", std::nullopt},
        {"\"'\"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playlistPathFromCommandLine(c.arguments), c.playlist) << c.arguments;
}

TEST(JoinArguments, JoinsEverythingAfterTheProgramName)
{
    const char* argv[] = {"tamboro", "/my", "music/list.m3u"};
    EXPECT_EQ(joinArguments(3, argv), "/my music/list.m3u");
    EXPECT_EQ(joinArguments(1, argv), "");
}

} // namespace
