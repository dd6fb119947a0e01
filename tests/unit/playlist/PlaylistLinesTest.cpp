#include "playlist/PlaylistLines.h"
#include "playlist/DialogFilters.h"

#include <gtest/gtest.h>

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

TEST_P(ParsePlaylistLinesTest, SplitsAtCrOrCrLfOnly)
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
        // A lone LF is part of the line.
        LinesCase{"LfOnlyIsPartOfTheLine", "/a.mp3\n/b.mp3\n", {"/a.mp3\n/b.mp3\n"}},
        LinesCase{"LfThenCr", "/a.mp3\n\r/b.mp3", {"/a.mp3\n", "/b.mp3"}},
        // CR then CR LF: an empty line between, skipped.
        LinesCase{"CrThenCrLf", "/a.mp3\r\r\n/b.mp3", {"/a.mp3", "/b.mp3"}},
        LinesCase{"OnlyLineEnds", "\r\n\r\n\r", {}}, LinesCase{"OnlyLf", "\n", {"\n"}},
        // Not trimmed.
        LinesCase{"NotTrimmed", " /a.mp3 \t\r\n", {" /a.mp3 \t"}},
        // The extended form's header and information lines are left out.
        LinesCase{
            "ExtendedForm", "#EXTM3U\r\n#EXTINF:123,Artist - Title\r\n/a.mp3\r\n", {"/a.mp3"}},
        LinesCase{"HashInsideOrAfterBlank", "/m/#1.mp3\r\n #x\r", {"/m/#1.mp3", " #x"}},
        LinesCase{"BytesInvalidInUtf8", "/\xff\xfe\x80.mp3\r\n", {"/\xff\xfe\x80.mp3"}}),
    [](const auto& info) { return info.param.name; });

TEST(FormatPlaylist, EndsEveryPathWithCrLf)
{
    EXPECT_EQ(formatPlaylist(Lines{}), "");
    EXPECT_EQ(formatPlaylist(Lines{"/a.mp3"}), "/a.mp3\r\n");
    EXPECT_EQ(formatPlaylist(Lines{"/a.mp3", "/x\ny.mp3"}), "/a.mp3\r\n/x\ny.mp3\r\n");
}

TEST(DialogFilters, BecomeNameFiltersInTheirOrder)
{
    EXPECT_EQ(toNameFilters(dialogFilter(1)),
              (Lines{"Audio Files (*.wav *.mid *.midi *.mp3 *.mp2 *.mpg *.mpeg *.avi *.wma)",
                     "All Files (*)"}));
    const Lines playlists{"Playlists (*.m3u)", "Plain Text (*.txt)", "All Files (*)"};
    EXPECT_EQ(toNameFilters(dialogFilter(2)), playlists);
    EXPECT_EQ(toNameFilters(dialogFilter(0)), playlists);
    EXPECT_EQ(toNameFilters("Odd|*.a|Dangling"), Lines{"Odd (*.a)"});
}

} // namespace
