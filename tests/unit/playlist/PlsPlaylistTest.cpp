/*
 * Checks the .pls reader. parsePls must collect numbered File and Title keys into entries ordered
 * by number, not by line, and match keys and section names in any case. It must skip other
 * sections and drop titles with no file, empty files and keys whose number is not a positive
 * integer. looksLikePls judges only the first line that is not blank, and isPlsFileName only the
 * last extension.
 */
#include "playlist/PlsPlaylist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Entries = std::vector<PlsEntry>;

TEST(ParsePls, EntriesByNumberWithTheirTitles)
{
    // The Binary case gives its length, 20, so the NUL inside the literal is kept; that length
    // also cuts off the final newline, so the last line is read without one.
    const struct {
        const char* name;
        std::string bytes;
        Entries entries;
    } cases[] = {
        {"TwoStations",
         "[playlist]\nNumberOfEntries=2\nFile1=http://a.example/live\nTitle1=Radio A\n"
         "Length1=-1\nFile2=https://b.example/\nTitle2=Radio B\nVersion=2\n",
         {{"http://a.example/live", "Radio A"}, {"https://b.example/", "Radio B"}}},
        {"CrLfBomAndKeysInAnyCase",
         "\xEF\xBB\xBF[PlayList]\r\nnumberofentries=1\r\nFILE1=/m/a.mp3\r\ntitle1=A\r\n",
         {{"/m/a.mp3", "A"}}},
        {"OrderedByNumberNotByLine",
         "[playlist]\nFile3=c\nFile1=a\nFile2=b\nTitle3=C\n",
         {{"a", ""}, {"b", ""}, {"c", "C"}}},
        {"GapsAndNoCount", "[playlist]\nFile2=b\nFile7=g\n", {{"b", ""}, {"g", ""}}},
        {"TenSortsAfterNine", "[playlist]\nFile10=j\nFile9=i\n", {{"i", ""}, {"j", ""}}},
        {"BlanksAroundKeysAndValues",
         "[playlist]\n  File1 =  a b.mp3 \t\nTitle1= T \n",
         {{"a b.mp3", "T"}}},
        {"ValueKeepsItsEqualsSigns",
         "[playlist]\nFile1=http://a.example/?x=1&y=2\n",
         {{"http://a.example/?x=1&y=2", ""}}},
        {"LaterKeyWins", "[playlist]\nFile1=old\nFile1=new\n", {{"new", ""}}},
        {"TitleWithoutFile", "[playlist]\nTitle1=Lonely\nFile2=b\n", {{"b", ""}}},
        {"EmptyFile", "[playlist]\nFile1=\nTitle1=T\n", {}},
        {"NoHeaderStillRead", "File1=a\n", {{"a", ""}}},
        {"OtherSectionsLeftOut",
         "[playlist]\nFile1=a\n[other]\nFile2=b\n[playlist]\nFile3=c\n",
         {{"a", ""}, {"c", ""}}},
        {"NotNumbered", "[playlist]\nFile=a\nFile0=b\nFilex=c\nFile1x=d\nFile-1=e\nFiles1=f\n", {}},
        {"NoKeyValueLines", "[playlist]\njust text\n\n;comment\n", {}},
        {"Empty", "", {}},
        {"Binary", std::string("[playlist]\nFile1=a\0b\n", 20), {{std::string("a\0b", 3), ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsePls(c.bytes), c.entries) << c.name;
}

TEST(LooksLikePls, FirstLineThatIsNotBlankIsThePlaylistSection)
{
    // A byte order mark, CR, surrounding blanks and leading blank lines are passed over, but the
    // header must be exactly [playlist] in some case, so [playlists] or text before it fails.
    const std::pair<const char*, bool> cases[] = {
        {"[playlist]\nFile1=a\n", true},
        {"\xEF\xBB\xBF\r\n  [Playlist]  \r\n", true},
        {"\n\n[PLAYLIST]", true},
        {"/m/a.mp3\n[playlist]\n", false},
        {"/m/[playlist]\n", false},
        {"[playlists]\n", false},
        {"", false},
    };
    for (const auto& [bytes, pls] : cases)
        EXPECT_EQ(looksLikePls(bytes), pls) << bytes;
    // The name check ignores case and needs ".pls" as the very last extension.
    EXPECT_TRUE(isPlsFileName("/m/radio.pls"));
    EXPECT_TRUE(isPlsFileName("RADIO.PLS"));
    EXPECT_FALSE(isPlsFileName("/m/radio.pls.m3u"));
    EXPECT_FALSE(isPlsFileName("pls"));
}

} // namespace
