#include "playlist/PlaylistLines.h"
#include "playlist/DialogFilters.h"

#include <gtest/gtest.h>

#include <fnmatch.h>

namespace
{

using Lines = std::vector<std::string>;

struct LinesCase {
    std::string name;
    std::string bytes;
    Lines lines;
};

class ParsePlaylistLinesTest : public testing::TestWithParam<LinesCase>
{
};

TEST_P(ParsePlaylistLinesTest, SplitsAtCrLfOrCrLf)
{
    EXPECT_EQ(parsePlaylistLines(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePlaylistLinesTest,
    testing::Values(
        LinesCase{"Empty", "", {}},
        LinesCase{"CrLfAndEmptyLine", "/a.mp3\r\n\r\n/b.mp3", {"/a.mp3", "/b.mp3"}},
        LinesCase{"CrOnly", "/a.mp3\r/b.mp3\r", {"/a.mp3", "/b.mp3"}},
        LinesCase{"CrLf", "/a.mp3\r\n/b.mp3\r\n", {"/a.mp3", "/b.mp3"}},
        // Lists made on Linux end their lines in LF alone.
        LinesCase{"LfOnly", "/a.mp3\n/b.mp3\n", {"/a.mp3", "/b.mp3"}},
        LinesCase{"LfLastLineUnended", "/a.mp3\n/b.mp3", {"/a.mp3", "/b.mp3"}},
        // LF then CR: two line ends, an empty line between, skipped.
        LinesCase{"LfThenCr", "/a.mp3\n\r/b.mp3", {"/a.mp3", "/b.mp3"}},
        LinesCase{"AllThreeMixed", "/a\r\n/b\n/c\r/d", {"/a", "/b", "/c", "/d"}},
        LinesCase{"LfEmptyLines", "\n\n/a.mp3\n\n\n/b.mp3\n\n", {"/a.mp3", "/b.mp3"}},
        // CR then CR LF: an empty line between, skipped.
        LinesCase{"CrThenCrLf", "/a.mp3\r\r\n/b.mp3", {"/a.mp3", "/b.mp3"}},
        LinesCase{"OnlyLineEnds", "\r\n\r\n\r", {}}, LinesCase{"OnlyLf", "\n", {}},
        // Not trimmed.
        LinesCase{"NotTrimmed", " /a.mp3 \t\r\n", {" /a.mp3 \t"}},
        // The extended form's header and information lines are left out.
        LinesCase{
            "ExtendedForm", "#EXTM3U\r\n#EXTINF:123,Artist - Title\r\n/a.mp3\r\n", {"/a.mp3"}},
        LinesCase{"HashInsideOrAfterBlank", "/m/#1.mp3\r\n #x\r", {"/m/#1.mp3", " #x"}},
        LinesCase{"BytesInvalidInUtf8", "/\xff\xfe\x80.mp3\r\n", {"/\xff\xfe\x80.mp3"}},
        // A UTF-8 byte-order mark opens the file, not its first path; only one is skipped,
        // and only at the very start.
        LinesCase{"ByteOrderMark", "\xEF\xBB\xBF/a.mp3\n/b.mp3\n", {"/a.mp3", "/b.mp3"}},
        LinesCase{"ByteOrderMarkBeforeHeader", "\xEF\xBB\xBF#EXTM3U\n/a.mp3\n", {"/a.mp3"}},
        LinesCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", {}},
        LinesCase{"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF/a", {"\xEF\xBB\xBF/a"}},
        LinesCase{"ByteOrderMarkLater", "/a\n\xEF\xBB\xBF/b", {"/a", "\xEF\xBB\xBF/b"}},
        LinesCase{"ByteOrderMarkCut", "\xEF\xBB/a", {"\xEF\xBB/a"}}),
    [](const auto& info) { return info.param.name; });

// Each line with the title of the #EXTINF line before it; other "#" lines leave it be.
TEST(TitledPlaylistLines, CarryTheTitleOfTheInformationLineBefore)
{
    const std::string bytes = "#EXTM3U\r\n"
                              "#EXTINF:-1,Radio A\r\n"
                              "http://a.example/\r\n"
                              "/m/untitled.mp3\r\n"
                              "#extinf:123 tvg-name=\"x, y\" group=\"z\",  Radio B  \n"
                              "#EXTVLCOPT:network-caching=1000\n"
                              "\n"
                              "http://b.example/\n"
                              "#EXTINF:5,Unused\n"
                              "#EXTINF:5,Last one counts\r"
                              "/m/c.mp3\r"
                              "#EXTINF:no comma\n"
                              "/m/d.mp3\n"
                              "#EXTINF:1,dangling";
    std::vector<std::pair<std::string, std::string>> seen;
    EXPECT_TRUE(forEachTitledPlaylistLine(bytes, [&seen](const TitledLine& line) {
        seen.emplace_back(line.text, line.title);
        return true;
    }));
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"http://a.example/", "Radio A"},
                        {"/m/untitled.mp3", ""},
                        {"http://b.example/", "Radio B"},
                        {"/m/c.mp3", "Last one counts"},
                        {"/m/d.mp3", ""},
                    }));
    // The lines are the untitled reading's.
    Lines texts;
    for (const auto& [text, title] : seen)
        texts.push_back(text);
    EXPECT_EQ(texts, parsePlaylistLines(bytes));
}

// A title given for a line goes before it, under the header; the lines read back the same.
TEST(FormatPlaylist, WritesTheTitlesGivenUnderTheHeader)
{
    const Lines paths{"\xEF\xBB\xBF/a.mp3", "http://a.example/", "http://b.example/"};
    const auto titleOf = [](std::string_view path) -> std::string {
        if (path == "http://a.example/")
            return "Radio A";
        return path == "http://b.example/" ? "Two\r\nlines" : "";
    };
    const std::string bytes = formatPlaylist(paths, titleOf);
    EXPECT_EQ(bytes, "#EXTM3U\r\n\xEF\xBB\xBF/a.mp3\r\n#EXTINF:-1,Radio A\r\nhttp://a.example/\r\n"
                     "#EXTINF:-1,Two  lines\r\nhttp://b.example/\r\n");
    EXPECT_EQ(parsePlaylistLines(bytes), paths);
    // Without a title, the plain form.
    EXPECT_EQ(formatPlaylist(Lines{"/a.mp3"}, [](std::string_view) { return std::string(); }),
              "/a.mp3\r\n");
}

TEST(FormatPlaylist, EndsEveryPathWithCrLf)
{
    EXPECT_EQ(formatPlaylist(Lines{}), "");
    EXPECT_EQ(formatPlaylist(Lines{"/a.mp3"}), "/a.mp3\r\n");
    EXPECT_EQ(formatPlaylist(Lines{"/a.mp3", "/x\ny.mp3"}), "/a.mp3\r\n/x\ny.mp3\r\n");
}

// What is written reads back as the same lines, a first line that begins with a byte-order
// mark included.
TEST(FormatPlaylist, ReadsBackAsTheSameLines)
{
    const std::vector<Lines> cases{
        {},
        {"/a.mp3", "relative/b.mp3", " padded ", "/m/#1.mp3"},
        {"\xEF\xBB\xBF/a.mp3", "/b.mp3"},
        {"/a.mp3", "\xEF\xBB\xBF/b.mp3"},
    };
    for (const Lines& lines : cases)
        EXPECT_EQ(parsePlaylistLines(formatPlaylist(lines)), lines)
            << testing::PrintToString(lines);
    EXPECT_EQ(formatPlaylist(Lines{"\xEF\xBB\xBF/a"}), "\xEF\xBB\xBF\xEF\xBB\xBF/a\r\n");
}

TEST(DialogFilters, BecomeNameFiltersInTheirOrder)
{
    EXPECT_EQ(toNameFilters(dialogFilter(DialogKind::MediaFiles)),
              (Lines{"Audio Files (*.wav *.mid *.midi *.mp3 *.mp2 *.wma *.ogg *.oga *.opus *.flac "
                     "*.m4a *.aac *.mpg *.mpeg *.avi *.mp4 *.webm *.mkv)",
                     "All Files (*)"}));
    const Lines playlists{"Playlists (*.m3u *.m3u8 *.pls)", "Plain Text (*.txt)", "All Files (*)"};
    EXPECT_EQ(toNameFilters(dialogFilter(DialogKind::Playlists)), playlists);
    EXPECT_EQ(toNameFilters("Odd|*.a|Dangling"), Lines{"Odd (*.a)"});
}

// The open dialog's first filter shows every name the command line and a drop take for a
// playlist file, and no media file.
TEST(DialogFilters, PlaylistsFilterShowsEveryPlaylistFileName)
{
    const std::string filter = dialogFilter(DialogKind::Playlists);
    const size_t from = filter.find('|') + 1;
    std::string patterns = filter.substr(from, filter.find('|', from) - from) + ";";
    auto offered = [&](const std::string& name) {
        for (size_t start = 0, end; (end = patterns.find(';', start)) != std::string::npos;
             start = end + 1)
            if (::fnmatch(patterns.substr(start, end - start).c_str(), name.c_str(), 0) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(offered("party.m3u"));
    EXPECT_TRUE(offered("party.m3u8"));
    EXPECT_TRUE(offered("radio.pls"));
    EXPECT_FALSE(offered("party.mp3"));
    EXPECT_FALSE(offered("party.m3u8.mp3"));
}

} // namespace
