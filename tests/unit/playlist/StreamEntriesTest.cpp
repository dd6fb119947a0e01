// Streams in playlist files and .pls playlists: streams are entries as written, never looked
// for, shown by the names their playlist gives them and saved back unchanged.
#include "playlist/PlaylistFile.h"

#include "PlaylistTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using Names = std::map<std::string, std::string>;

// Loads the file as the program does and waits until the load has ended. True when the
// file's first entry came in.
bool load(FakeCore& f, const std::string& path)
{
    bool firstEntryIn = false;
    loadPlaylistFile(f.core, path, [&] { firstEntryIn = true; });
    EXPECT_TRUE(f.finishLoading());
    return firstEntryIn;
}

// "{a}" in a text stands for the full path of an existing file beside the playlist.
std::string expanded(std::string text, const std::string& a)
{
    for (size_t at = text.find("{a}"); at != std::string::npos;
         at = text.find("{a}", at + a.size()))
        text.replace(at, 3, a);
    return text;
}

std::string missingIn(const std::string& list)
{
    return "One or more of the files in " + list +
           " could not be found. The file(s) have not been added to the playlist.";
}

TEST(StreamEntries, AreKeptAsWrittenAndNamedByTheirPlaylist)
{
    const struct {
        const char* name;
        const char* file;
        std::string content;
        std::vector<std::string> entries;
        Names listed; // the names the playlist gave, by URL
        std::string message;
    } cases[] = {
        {"OnlyStreams",
         "list.m3u",
         "http://a.example/live\r\nHTTPS://b.example/\r\n",
         {"http://a.example/live", "HTTPS://b.example/"},
         {},
         ""},
        {"ExtendedM3u",
         "list.m3u8",
         "#EXTM3U\r\n#EXTINF:-1,Radio A\r\nhttp://a.example/live\r\n#EXTINF:200,Song\r\n{a}\r\n"
         "#EXTINF:-1 logo=\"x,y\",Radio B\r\n#EXTVLCOPT:x=1\r\nhttps://b.example/\r\n"
         "http://c.example/\r\n",
         {"http://a.example/live", "{a}", "https://b.example/", "http://c.example/"},
         {{"http://a.example/live", "Radio A"}, {"https://b.example/", "Radio B"}},
         ""},
        {"AStreamIsNeverMissing",
         "list.m3u",
         "http://a.example/\n/nowhere/x.mp3\nftp://b/c\n",
         {"http://a.example/"},
         {},
         missingIn("list.m3u")},
        {"PlsStationsAndAFileBesideIt",
         "radio.pls",
         "[playlist]\r\nNumberOfEntries=3\r\nFile1=http://a.example/live\r\nTitle1=Radio A\r\n"
         "File2=a.mp3\r\nTitle2=Song\r\nFile3=https://b.example/\r\nTitle3=Radio B\r\n",
         {"http://a.example/live", "{a}", "https://b.example/"},
         {{"http://a.example/live", "Radio A"}, {"https://b.example/", "Radio B"}},
         ""},
        {"PlsByItsHeadWhateverItsName",
         "list.m3u",
         "\xEF\xBB\xBF[Playlist]\nfile1=http://a/\n",
         {"http://a/"},
         {},
         ""},
        // Lines, not keys: a list saved under a .pls name.
        {"M3uInAPlsName",
         "saved.pls",
         "#EXTM3U\r\n#EXTINF:-1,Radio A\r\nhttp://a/\r\n",
         {"http://a/"},
         {{"http://a/", "Radio A"}},
         ""},
        {"PlsWithAGapAndAMissingFile",
         "radio.PLS",
         "[playlist]\nFile4=http://d/\nFile1=gone.mp3\nFile2=http://b/\nNumberOfEntries=9\n",
         {"http://b/", "http://d/"},
         {},
         missingIn("radio.PLS")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediaFolder media;
        const std::string a = media.make("a.mp3");
        FakeCore f;
        f.setEntries({"/old/x.mp3"});
        // Names of the last playlist go with it.
        f.streamNames.set("http://c.example/", "Old name");

        EXPECT_TRUE(load(f, media.dir.write(c.file, expanded(c.content, a)).string()));

        std::vector<std::string> expected;
        for (const std::string& e : c.entries)
            expected.push_back(expanded(e, a));
        EXPECT_EQ(entries(f.playlist), expected);
        for (const std::string& entry : expected)
            EXPECT_EQ(f.streamNames.listed(entry), c.listed.count(entry) ? c.listed.at(entry) : "")
                << entry;
        EXPECT_EQ(f.notifier.messages,
                  c.message.empty() ? std::vector<std::string>{} : std::vector{c.message});
        EXPECT_TRUE(f.errors.errors.empty());
    }
}

// A .pls that gives nothing is told as any playlist that gives nothing, and never replaces
// the playlist.
TEST(StreamEntries, ABrokenPlsKeepsThePlaylistAndSaysSo)
{
    const std::string listsNoFiles =
        "The playlist radio.pls lists no files. The playlist has not been changed.";
    const std::string noneFound =
        "None of the files in radio.pls could be found. The playlist has not been changed.";
    const std::pair<std::string, std::string> cases[] = {
        {"", listsNoFiles},
        {"[playlist]\nNumberOfEntries=0\nVersion=2\n", listsNoFiles},
        {"[playlist]\nTitle1=No file\n", listsNoFiles},
        {"[playlist]\nFile1=/nowhere/a.mp3\nFile2=ftp://a.example/b.mp3\n", noneFound},
        {std::string("[playlist]\nFile1=http://a\0/\n", 28),
         "Could not read the playlist radio.pls because it is not a text file."},
    };
    for (const auto& [content, message] : cases) {
        TempDir dir;
        FakeCore f;
        f.setEntries({"/old/a.mp3", "/old/b.mp3"});
        f.playlist.setCurrentIndex(2);
        f.views.calls.clear();

        EXPECT_FALSE(load(f, dir.write("radio.pls", content).string())) << content;

        EXPECT_EQ(entries(f.playlist), (std::vector<std::string>{"/old/a.mp3", "/old/b.mp3"}));
        EXPECT_EQ(f.playlist.currentIndex(), 2);
        EXPECT_EQ(f.notifier.messages, std::vector<std::string>{message}) << content;
        EXPECT_TRUE(f.views.calls.empty());
    }
}

// Saved in the program's own form: stream lines byte for byte as they were read, with the
// names the playlist gave them; a .pls becomes such a list.
TEST(StreamEntries, SaveBackAsTheyWereRead)
{
    const struct {
        const char* name;
        const char* file;
        std::string content;
        std::string saved; // empty: the content itself
    } cases[] = {
        {"StreamsAndFiles", "list.m3u",
         "http://a.example/live\r\n{a}\r\nHTTPS://b.example:8443/x y?z=1&t=%20#f\r\n", ""},
        {"WithTitles", "list.m3u",
         "#EXTM3U\r\n#EXTINF:-1,Radio A\r\nhttp://a.example/live\r\n{a}\r\nhttp://b.example/\r\n",
         ""},
        {"FromAPls", "radio.pls",
         "[playlist]\nFile1=http://a.example/live\nTitle1=Radio A\nFile2=a.mp3\nTitle2=Song\n",
         "#EXTM3U\r\n#EXTINF:-1,Radio A\r\nhttp://a.example/live\r\n{a}\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediaFolder media;
        const std::string a = media.make("a.mp3");
        FakeCore f;
        ASSERT_TRUE(load(f, media.dir.write(c.file, expanded(c.content, a)).string()));
        const auto saved = media.dir / "saved.m3u";
        savePlaylistFile(f.core, saved.string());
        EXPECT_EQ(TempDir::read(saved), expanded(c.saved.empty() ? c.content : c.saved, a));
        EXPECT_TRUE(f.notifier.messages.empty());
    }
}

} // namespace
