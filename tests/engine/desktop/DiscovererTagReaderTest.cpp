/*
 * Builds a tagged WAV file byte by byte and drives DiscovererTagReader through the Reading helper.
 * Reading stores each callback result under its path, then polls until that path's result arrives.
 * The tests check title, artist, album and length for the WAV, the length of films, and empty tags
 * for untagged, noisy, missing, folder and FIFO paths.
 */
#include "desktop/DiscovererTagReader.h"

#include "support/MediaFiles.h"
#include "support/TempDir.h"

#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <sys/stat.h>

namespace
{

// Writes the value least significant byte first, as RIFF fields are stored: 16 becomes 0x10 0 0 0.
void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}
void put16(std::string& out, uint16_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

// One second of silence in a WAV file whose INFO list names title, artist and album.
std::string taggedWav()
{
    std::string info = "INFO";
    for (const auto& [id, text] : std::map<std::string, std::string>{
             {"INAM", "Morning"}, {"IART", "Quartet"}, {"IPRD", "Sketches"}}) {
        // Each text gets a terminating NUL and is padded to an even size: "Sketches" is 8 bytes
        // plus NUL, so 9, padded to 10.
        std::string value = text + '\0';
        if (value.size() % 2)
            value += '\0';
        info += id;
        put32(info, static_cast<uint32_t>(value.size()));
        info += value;
    }
    // One second of 16-bit stereo at 44100 Hz takes 4 bytes per frame, so 176400 bytes.
    const uint32_t dataBytes = 44100 * 4;
    std::string body = "WAVEfmt ";
    // The fmt chunk is 16 bytes: format 1 (PCM), 2 channels, rate, byte rate, a block align of 4
    // and 16 bits per sample.
    put32(body, 16);
    put16(body, 1);
    put16(body, 2);
    put32(body, 44100);
    put32(body, 44100 * 4);
    put16(body, 4);
    put16(body, 16);
    body += "data";
    put32(body, dataBytes);
    body += std::string(dataBytes, '\0');
    body += "LIST";
    put32(body, static_cast<uint32_t>(info.size()));
    body += info;
    std::string file = "RIFF";
    // The RIFF size counts everything after the size field itself, so the body starting at "WAVE".
    put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

std::string fifo(const TempDir& dir, const char* name)
{
    const std::string path = (dir / name).string();
    // A failed mkfifo is only recorded, and the path is still returned.
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
}

struct Reading {
    std::map<std::string, TrackTags> results;
    DiscovererTagReader reader{
        [this](const std::string& path, const TrackTags& tags) { results[path] = tags; }};

    TrackTags read(const std::string& path)
    {
        reader.read(path);
        // On timeout, the failure is recorded and the next line default-constructs empty tags for
        // the path.
        EXPECT_TRUE(QTest::qWaitFor([&] { return results.count(path) > 0; }, 20000)) << path;
        return results[path];
    }
};

TEST(TagReaderTest, ReadsTitleArtistAlbumAndLength)
{
    TempDir dir;
    Reading reading;
    const TrackTags tags = reading.read(dir.write("morning.wav", taggedWav()).string());
    EXPECT_EQ(tags.title, "Morning");
    EXPECT_EQ(tags.artist, "Quartet");
    EXPECT_EQ(tags.album, "Sketches");
    EXPECT_NEAR(static_cast<double>(tags.lengthMicroseconds), 1e6, 5e4);
}

// The length of a film comes from its sound; its picture is not decoded.
TEST(TagReaderTest, ReadsTheLengthOfAFilm)
{
    TempDir dir;
    Reading reading;
    for (const char* kind : {"avi", "mpg"}) {
        const TrackTags tags = reading.read(makeMedia(dir.path(), kind, 1).string());
        EXPECT_NEAR(static_cast<double>(tags.lengthMicroseconds), 1e6, 1e5) << kind;
    }
}

TEST(TagReaderTest, FilesWithoutTagsOrThatCannotBeReadGiveEmptyTags)
{
    TempDir dir;
    Reading reading;
    const std::string cases[] = {
        makeMedia(dir.path(), "mp3", 1, "untagged").string(),
        makeNoise(dir.path(), "broken.mp3").string(),
        (dir / "gone.wav").string(),
        dir.path().string(),
        // Opening a FIFO would wait for a writer for ever.
        fifo(dir, "pipe.mp3"),
    };
    for (const std::string& path : cases) {
        const TrackTags tags = reading.read(path);
        EXPECT_EQ(tags.title, "") << path;
        EXPECT_EQ(tags.artist, "") << path;
        EXPECT_EQ(tags.album, "") << path;
    }
    // The untagged file still has a length; the noise has none.
    EXPECT_GT(reading.results[cases[0]].lengthMicroseconds, 0);
    EXPECT_EQ(reading.results[cases[1]].lengthMicroseconds, 0);
}

} // namespace
