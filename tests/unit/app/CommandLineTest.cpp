#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace
{

struct Case {
    const char* arguments;
    std::optional<std::string> playlist;
};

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
