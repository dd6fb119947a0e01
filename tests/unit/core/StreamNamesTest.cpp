#include "core/StreamNames.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{

TEST(StreamHostAndPath, HostAndPathOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://radio.example.org/live.mp3", "radio.example.org/live.mp3"},
        {"https://radio.example.org/", "radio.example.org"},
        {"https://radio.example.org", "radio.example.org"},
        {"http://radio.example.org:8000/jazz/", "radio.example.org:8000/jazz/"},
        {"HTTP://me:secret@radio.example.org/a", "radio.example.org/a"},
        {"http://radio.example.org/a?token=secret#x", "radio.example.org/a"},
        {"http://radio.example.org/caf%C3%A9%20jazz", "radio.example.org/caf\xC3\xA9 jazz"},
        // Escapes that would give a line end or a NUL stay as written.
        {"http://radio.example.org/a%0Ab", "radio.example.org/a%0Ab"},
        {"http://radio.example.org/a%00b", "radio.example.org/a%00b"},
        {"http://[::1]:8000/s", "[::1]:8000/s"},
    };
    for (const auto& [url, shown] : cases)
        EXPECT_EQ(streamHostAndPath(url), shown) << url;
}

TEST(StreamNames, PlaylistNameThenStationNameThenHostAndPath)
{
    StreamNames names;
    int changes = 0;
    const auto connection = names.changed.connect([&] { ++changes; });
    const std::string url = "http://radio.example.org/live";
    EXPECT_EQ(names.name(url), "radio.example.org/live");

    names.setStationName(url, "Station FM");
    EXPECT_EQ(names.name(url), "Station FM");
    names.set(url, "My jazz");
    EXPECT_EQ(names.name(url), "My jazz");
    EXPECT_EQ(names.listed(url), "My jazz");
    EXPECT_EQ(changes, 2);

    // The same name again is no change.
    names.set(url, "My jazz");
    names.setStationName(url, "Station FM");
    EXPECT_EQ(changes, 2);

    // A new playlist's names replace the old; the station still names itself.
    names.forgetListed();
    EXPECT_EQ(names.name(url), "Station FM");
    EXPECT_EQ(names.listed(url), "");
    EXPECT_EQ(changes, 3);
    names.forgetListed();
    EXPECT_EQ(changes, 3);

    names.setStationName(url, "");
    EXPECT_EQ(names.name(url), "radio.example.org/live");
    EXPECT_EQ(changes, 4);

    // A playlist's titles come at once, announced once.
    names.set({{url, "A"}, {"http://b.example.org/", "B"}});
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(names.name("http://b.example.org/"), "B");
    names.set({{url, "A"}});
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(names.name("http://other.example.org/x"), "other.example.org/x");
}

TEST(EntryName, StreamsByTheirNameFilesByTheirFileName)
{
    Playlist playlist;
    playlist.assign({"/music/a.mp3", "http://radio.example.org/live", "HTTPS://b.example.org/s",
                     "ftp://c.example.org/x.mp3"});
    StreamNames names;
    names.set("http://radio.example.org/live", "Radio");
    const std::pair<int64_t, const char*> cases[] = {
        {1, "a.mp3"}, {2, "Radio"}, {3, "b.example.org/s"}, {4, "x.mp3"}, {0, ""}, {5, ""},
    };
    for (const auto& [n, shown] : cases)
        EXPECT_EQ(entryName(playlist, names, n), shown) << n;
}

} // namespace
