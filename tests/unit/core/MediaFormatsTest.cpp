/*
 * Checks the table of media formats and what is built from it. Each row has a lower-case extension
 * with its dot, used once, plus a name, MIME types containing a slash, and at least one element.
 * Lookup by path ignores case. The MIME type list and the file patterns hold every format once,
 * and the shipped texts name every extension.
 */
#include "core/MediaFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace
{

TEST(MediaFormats, EveryRowIsComplete)
{
    std::set<std::string> extensions;
    for (const MediaFormat& format : mediaFormats()) {
        const std::string extension = format.extension;
        // The set below catches a second row with the same extension; together with the case
        // check, each extension has one lower-case spelling in the table.
        EXPECT_EQ(extension.front(), '.') << extension;
        for (char c : extension)
            EXPECT_FALSE(c >= 'A' && c <= 'Z') << extension;
        EXPECT_TRUE(extensions.insert(extension).second) << extension << " twice";
        EXPECT_FALSE(std::string(format.name).empty()) << extension;
        // tableWords splits the blank-separated lists, so every word must look like type/subtype.
        for (const std::string& type : tableWords(format.mimeTypes))
            EXPECT_NE(type.find('/'), std::string::npos) << extension << ": " << type;
        EXPECT_FALSE(tableWords(format.mimeTypes).empty()) << extension;
        EXPECT_FALSE(tableWords(format.elements).empty()) << extension;
    }
    // These are the same extensions the playable-file test in FilePathsTest expects; the table may
    // hold more, never fewer.
    for (const char* needed :
         {".wav", ".mid", ".midi", ".mp3", ".mp2", ".wma", ".mpg", ".mpeg", ".avi", ".ogg", ".oga",
          ".opus", ".flac", ".m4a", ".aac", ".mp4", ".webm", ".mkv"})
        EXPECT_EQ(extensions.count(needed), 1u) << needed;
}

TEST(MediaFormats, AFileIsKnownByItsExtensionInAnyCase)
{
    const struct {
        const char* path;
        const char* extension; // nullptr: no media file
    } cases[] = {
        {"/m/a.flac", ".flac"},
        {"/m/b.OPUS", ".opus"},
        {"/m/c.M4a", ".m4a"},
        {"/m.mp3/readme", nullptr},
        {"/m/x.ogg.part", nullptr},
        {"/m/ogg", nullptr},
        {"", nullptr},
        {"/m/.mkv", ".mkv"},
    };
    // "/m/.mkv" shows that a name which is only the extension still counts. A known extension on a
    // folder, or before a further ending, gives null.
    for (const auto& c : cases) {
        const MediaFormat* format = mediaFormatOf(c.path);
        if (c.extension) {
            ASSERT_NE(format, nullptr) << c.path;
            EXPECT_STREQ(format->extension, c.extension);
        } else {
            EXPECT_EQ(format, nullptr) << c.path;
        }
    }
}

TEST(MediaFormats, TypesAndPatternsListEveryFormatOnce)
{
    // The openable types must hold no duplicate, and must include every format's types and the
    // playlist types.
    const std::vector<std::string> types = openableMimeTypes();
    EXPECT_EQ(std::set<std::string>(types.begin(), types.end()).size(), types.size());
    for (const MediaFormat& format : mediaFormats())
        for (const std::string& type : tableWords(format.mimeTypes))
            EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
    for (const std::string& type : playlistMimeTypes())
        EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
    // Playlist types and patterns are fixed lists in this order, with the patterns joined by
    // semicolons.
    EXPECT_EQ(playlistMimeTypes(),
              (std::vector<std::string>{"audio/x-mpegurl", "audio/mpegurl", "audio/x-scpls"}));
    EXPECT_EQ(playlistFilePatterns(), "*.m3u;*.m3u8;*.pls");

    const std::string patterns = mediaFilePatterns();
    // rfind from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(patterns.rfind("*.wav;*.mid;*.midi;*.mp3;", 0), 0u) << patterns;
    for (const MediaFormat& format : mediaFormats())
        EXPECT_NE((patterns + ";").find(std::string("*") + format.extension + ";"),
                  std::string::npos)
            << format.extension;
}

TEST(MediaFormats, TableWordsSplitAtBlanks)
{
    // Runs of blanks give no empty words, and an empty string gives none.
    EXPECT_EQ(tableWords("a b  c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(tableWords("").empty());
}

// What the user reads about Tamboro names every format it plays.
TEST(MediaFormats, TheTextsNameEveryFormat)
{
    // The files are read from the source tree named by TAMBORO_SOURCE_DIR. A missing file fails,
    // and every extension, dot included, must appear in every file.
    for (const char* text :
         {"README.md", "resources/help/index.html", "resources/help/troubleshooting.html",
          "data/tamboro.1.in", "data/io.github.tamboro.Tamboro.metainfo.xml.in"}) {
        std::ifstream in(std::string(TAMBORO_SOURCE_DIR) + "/" + text);
        ASSERT_TRUE(in) << text;
        std::stringstream content;
        content << in.rdbuf();
        for (const MediaFormat& format : mediaFormats())
            EXPECT_NE(content.str().find(format.extension), std::string::npos)
                << text << " does not name " << format.extension;
    }
}

} // namespace
