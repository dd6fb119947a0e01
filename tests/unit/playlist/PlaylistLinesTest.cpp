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
    const Lines playlists{"Playlists (*.m3u *.m3u8)", "Plain Text (*.txt)", "All Files (*)"};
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
    EXPECT_FALSE(offered("party.mp3"));
    EXPECT_FALSE(offered("party.m3u8.mp3"));
}

} // namespace
