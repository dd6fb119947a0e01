/*
 * Tests for reading and writing playlist files: loading a list into the playlist, turning entries
 * back into lines, the size-limited file read, saving, the open and save dialogs, and the
 * file-existence check. Each test builds real files in a temporary folder, usually through
 * MediaFolder or TempDir, and drives a FakeCore that stands for the program. A load is started
 * with loadPlaylistFile and then run to its end with finishLoading before anything is checked. The
 * checks then read the playlist's entries, the messages shown to the user, the calls heard by the
 * views and the engine, and the files left on disk. Most cases sit in parameter tables whose name
 * field becomes the test name.
 */
#include "playlist/PlaylistFile.h"
#include "core/FilePaths.h"
#include "playlist/PlaylistFileIo.h"
#include "playlist/PlaylistLines.h"

#include "PlaylistTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// The tail shared by every "some files are missing" message; missingFilesMessage puts the
// playlist's name in front, so "list.m3u" gives "One or more of the files in list.m3u could not be
// found. …".
const std::string kMissingFiles =
    " could not be found. The file(s) have not been added to the playlist.";

std::string missingFilesMessage(const std::string& name)
{
    // The name is used as given; the tests pass the playlist's file name without its folder,
    // because that is what the message shows.
    return "One or more of the files in " + name + kMissingFiles;
}

// A path as a file:// URI, every byte but the unreserved ones and "/" percent-encoded, as
// other players write them.
std::string fileUri(const std::string& path)
{
    // The digits are upper case: the high four bits index the first one and the low four the
    // second, so a blank (0x20) becomes "%20" and "#" (0x23) becomes "%23".
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        // Cast first: a byte of 0x80 or above read as a negative char would be undefined for
        // isalnum, and shifting it would not give an index from 0 to 15.
        const auto byte = static_cast<unsigned char>(c);
        // Letters, digits, the unreserved marks and "/" stay as they are, which keeps the path's
        // folder structure readable in the URI.
        if (std::isalnum(byte) || std::strchr("-._~/", c))
            uri += c;
        else
            uri += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
    return uri;
}

// Runs with another current folder, and puts the old one back.
class CurrentFolder
{
  public:
    // The old folder is taken before the change, so the destructor can go back to it; if either
    // call throws, the object is never built and nothing is restored.
    explicit CurrentFolder(const fs::path& folder) : old_(fs::current_path())
    {
        fs::current_path(folder);
    }
    // The restore also runs when an ASSERT returns early from the test body, so later tests do not
    // start in a deleted temporary folder.
    ~CurrentFolder() { fs::current_path(old_); }

  private:
    // The folder that was current when the object was built.
    fs::path old_;
};

// Names in the folder other than the ones given: leftovers of a save.
std::vector<std::string> leftovers(const fs::path& folder, const std::vector<std::string>& known)
{
    // Used after a save to show that no temporary or half-written file was left next to the
    // playlist.
    std::vector<std::string> extra;
    // The order of the directory listing is unspecified; callers only compare the result with an
    // empty list, so the order does not matter.
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end())
            extra.push_back(name);
    }
    return extra;
}

// Loads the file as the program does and waits until the load has ended. True when the
// file's first entry came in (the callers then play it).
bool load(FakeCore& f, const std::string& path)
{
    // Set only by the callback that loadPlaylistFile calls when the file's first entry has
    // arrived.
    bool firstEntryIn = false;
    loadPlaylistFile(f.core, path, [&] { firstEntryIn = true; });
    // finishLoading must report that the load ended; otherwise the checks that follow would see a
    // playlist that is still filling.
    EXPECT_TRUE(f.finishLoading());
    return firstEntryIn;
}

// One load case: the file's text, the entries expected afterwards and whether a single
// missing-files message must appear.
struct LoadCase {
    std::string name;
    std::string content; // "A" and "B" stand for two existing files
    std::vector<std::string> entries;
    // True when exactly one missing-files message is expected, false when none is.
    bool missingMessage;
};

class LoadPlaylistFileTest : public testing::TestWithParam<LoadCase>
{
};

TEST_P(LoadPlaylistFileTest, KeepsTheListedFilesThatExist)
{
    const LoadCase& c = GetParam();
    MediaFolder media;
    const std::string a = media.make("a.mp3"), b = media.make("b.mp3");
    // Replaces every capital A or B with the full path of that file and copies every other byte,
    // so "A\r\nB" becomes "<folder>/a.mp3\r\n<folder>/b.mp3"; header lines in the table must
    // therefore contain neither letter.
    auto expand = [&](const std::string& text) {
        std::string out;
        for (char ch : text)
            out += ch == 'A' ? a : ch == 'B' ? b : std::string(1, ch);
        return out;
    };
    const auto list = media.dir.write("list.m3u", expand(c.content));
    FakeCore f;
    // An old entry that must not survive shows that a load replaces the playlist instead of
    // appending to it.
    f.setEntries({"/old/entry.mp3"});
    f.playlist.setCurrentIndex(1);

    load(f, list.string());

    // Expected entries are expanded the same way, so they are full paths as well.
    std::vector<std::string> expected;
    for (const auto& e : c.entries)
        expected.push_back(expand(e));
    EXPECT_EQ(entries(f.playlist), expected);
    EXPECT_EQ(f.notifier.messages,
              (c.missingMessage ? std::vector<std::string>{missingFilesMessage("list.m3u")}
                                : std::vector<std::string>{}));
    // Loading plays nothing and leaves the current number to the caller.
    EXPECT_EQ(f.playlist.currentIndex(), 1);
    EXPECT_TRUE(f.engine.calls.empty());
    // Exactly one "Replaced" announcement must be heard, whatever other view calls the load makes.
    EXPECT_EQ(f.views.only("Replaced"), std::vector<std::string>{"Replaced"});
}

// Cases: CR, LF and CR LF all end a line; a leading byte-order mark and "#" header lines are
// dropped; duplicates are kept; and lines are not trimmed, so " A" and "B " name files that do not
// exist, which leaves only the last B.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadPlaylistFileTest,
    testing::Values(LoadCase{"EmptyLineSkipped", "A\r\n\r\nB", {"A", "B"}, false},
                    LoadCase{"CrOnly", "A\rB\r", {"A", "B"}, false},
                    LoadCase{"LfOnly", "A\nB\n", {"A", "B"}, false},
                    LoadCase{"LfCrAndCrLfMixed", "A\nB\r\nA\rB", {"A", "B", "A", "B"}, false},
                    LoadCase{"ByteOrderMark",
                             "\xEF\xBB\xBF"
                             "A\nB\n",
                             {"A", "B"},
                             false},
                    LoadCase{"LfWithAMissingFile", "A\n/nowhere/x.mp3\nB\n", {"A", "B"}, true},
                    LoadCase{"Duplicates", "A\r\nA\r\nB\r\n", {"A", "A", "B"}, false},
                    LoadCase{
                        "ExtendedForm", "#EXTM3U\r\n#EXTINF:3,T\r\nA\r\nB\r\n", {"A", "B"}, false},
                    LoadCase{"NotTrimmed", " A\r\nB \r\nB\r\n", {"B"}, true},
                    LoadCase{"MissingFile", "A\r\n/nowhere/x.mp3\r\nB", {"A", "B"}, true}),
    [](const auto& info) { return info.param.name; });

// A file that gives no entry, with the exact message the user must get.
struct NoEntryCase {
    std::string name;
    std::string content;
    std::string message;
};

class NoEntryLoadTest : public testing::TestWithParam<NoEntryCase>
{
};

// A file that gives nothing to play would only cost the user the playlist they had.
TEST_P(NoEntryLoadTest, KeepsThePlaylistAndSaysSo)
{
    const NoEntryCase& c = GetParam();
    TempDir dir;
    const auto list = dir.write("list.m3u", c.content);
    FakeCore f;
    f.setEntries({"/old/a.mp3", "/old/b.mp3"});
    f.playlist.setCurrentIndex(2);
    // Cleared so that only calls made by the load itself are checked.
    f.views.calls.clear();

    // False because no first entry ever arrived, so a caller would start nothing.
    EXPECT_FALSE(load(f, list.string()));

    EXPECT_EQ(entries(f.playlist), (std::vector<std::string>{"/old/a.mp3", "/old/b.mp3"}));
    EXPECT_EQ(f.playlist.currentIndex(), 2);
    EXPECT_EQ(f.notifier.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(f.views.calls.empty());
    EXPECT_TRUE(f.engine.calls.empty());
    EXPECT_TRUE(f.errors.errors.empty());
}

// For a file with no entry lines at all: nothing was listed, so nothing could be missing.
const std::string kListsNoFiles = "The playlist list.m3u lists no files. The playlist has not been "
                                  "changed.";
// For a file whose lines named only files that were not found.
const std::string kNoneFound =
    "None of the files in list.m3u could be found. The playlist has not been changed.";

INSTANTIATE_TEST_SUITE_P(
    Cases, NoEntryLoadTest,
    testing::Values(
        NoEntryCase{"Empty", "", kListsNoFiles},
        NoEntryCase{"OnlyLineEnds", "\r\n\n\r\n", kListsNoFiles},
        NoEntryCase{"OnlyHeaderLines", "\xEF\xBB\xBF#EXTM3U\n#EXTINF:3,T\n", kListsNoFiles},
        NoEntryCase{"EveryFileMissing", "/nowhere/a.mp3\n/nowhere/b.mp3\n", kNoneFound},
        // Streams are entries (http and https only); other schemes name no file here.
        NoEntryCase{"OnlyOtherSchemes",
                    "ftp://radio.example/live.mp3\r\nsmb://server/share/a.mp3\r\nhttp:///a\r\n",
                    kNoneFound}),
    [](const auto& info) { return info.param.name; });

// One line of a playlist built from an existing file's path, and whether that line must resolve to
// the file.
struct UriCase {
    std::string name;
    // The playlist's one line, given the path of an existing file; its folder is the playlist's.
    std::function<std::string(const std::string& file)> line;
    // When false, the line counts as a missing file and the message appears.
    bool found; // the line gives the file, else it is a missing one
};

class FileUriTest : public testing::TestWithParam<UriCase>
{
};

TEST_P(FileUriTest, AFileUriNamesTheLocalFileItEncodes)
{
    const UriCase& c = GetParam();
    MediaFolder media;
    // Blanks, "#", "%", a colon and a Latin-1 byte: each must come back byte for byte.
    const std::string odd = media.make("Track: 1 #a %20 \xE9.mp3");
    // A plain second entry that always exists, so every case loads at least one entry.
    const std::string other = media.make("other.mp3");
    // The playlist lives in the same folder as both files, so a relative line is looked up beside
    // it.
    const auto list = media.dir.write("list.m3u", c.line(odd) + "\n" + other + "\n");
    FakeCore f;

    // Always true, because the second line names a file that exists.
    EXPECT_TRUE(load(f, list.string()));

    // A found URI gives the odd file's path byte for byte, ahead of the other file.
    const std::vector<std::string> expected =
        c.found ? std::vector<std::string>{odd, other} : std::vector<std::string>{other};
    EXPECT_EQ(entries(f.playlist), expected);
    EXPECT_EQ(f.notifier.messages,
              (c.found ? std::vector<std::string>{}
                       : std::vector<std::string>{missingFilesMessage("list.m3u")}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileUriTest,
    testing::Values(
        UriCase{"FileUri", [](const std::string& p) { return fileUri(p); }, true},
        UriCase{"Localhost",
                [](const std::string& p) { return "file://localhost" + fileUri(p).substr(7); },
                true},
        UriCase{"SchemeInCapitals",
                [](const std::string& p) { return "FILE" + fileUri(p).substr(4); }, true},
        UriCase{"OneSlashForm", [](const std::string& p) { return "file:" + fileUri(p).substr(7); },
                true},
        // Not a URI: a relative name with a colon is looked up as a path.
        UriCase{"ColonInARelativeName", [](const std::string& p) { return fileNameOf(p); }, true},
        UriCase{"AnotherHost",
                [](const std::string& p) { return "file://far.example" + fileUri(p).substr(7); },
                false},
        UriCase{"NotPercentDecoded", [](const std::string& p) { return "file://" + p; }, false},
        UriCase{"AnEncodedSlash", [](const std::string& p) { return fileUri(p) + "%2Fx"; }, false},
        UriCase{"AnEncodedNul", [](const std::string& p) { return fileUri(p) + "%00"; }, false},
        UriCase{"NoSuchFile",
                [](const std::string&) { return std::string("file:///nowhere/a.mp3"); }, false},
        UriCase{"AnotherScheme",
                [](const std::string&) { return std::string("rtsp://radio.example/a.mp3"); },
                false},
        UriCase{"AStreamNamingTheFile",
                [](const std::string& p) { return "sftp://localhost" + fileUri(p).substr(7); },
                false}),
    [](const auto& info) { return info.param.name; });

TEST(PlaylistLineFor, APathThatWouldNotReadBackIsWrittenAsItsFileUri)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/m/a.mp3", "/m/a.mp3"},
        {"/m/\xE9t\xE9 #1.mp3", "/m/\xE9t\xE9 #1.mp3"}, // bytes as they are
        {"/m/line\nfeed.mp3", "file:///m/line%0Afeed.mp3"},
        {"/m/carriage\rreturn.mp3", "file:///m/carriage%0Dreturn.mp3"},
        {"relative/a.mp3", "relative/a.mp3"},
        // A stream is written as it came.
        {"http://radio.example/live", "http://radio.example/live"},
        {"HTTPS://radio.example/a b?x=1#y", "HTTPS://radio.example/a b?x=1#y"},
    };
    for (const auto& [path, line] : cases)
        EXPECT_EQ(playlistLineFor(path), line) << path;
    // A relative name read as a header line or as a URI goes absolute, as the folder it
    // meant when it was saved.
    for (const std::string path : {"#hash.mp3", "ftp://x.mp3"}) {
        const std::string line = playlistLineFor(path);
        EXPECT_TRUE(line.starts_with("file:///") && line.ends_with(".mp3")) << line;
        // A "#" left in the URI would cut the path off on reading, so it must be percent-encoded.
        EXPECT_EQ(line.find('#'), std::string::npos) << line;
    }
}

// Relative lines are looked up first in the playlist's own folder and only then in the current
// folder.
TEST(LoadPlaylistFile, RelativePathsFromThePlaylistsFolderThenTheCurrentFolder)
{
    TempDir dir;
    // both.mp3 exists in both places, cwd-only.mp3 only under the current folder, and neither.mp3
    // nowhere.
    dir.write("lists/sub/both.mp3", "x");
    dir.write("cwd/sub/both.mp3", "x");
    dir.write("cwd/sub/cwd-only.mp3", "x");
    const auto list =
        dir.write("lists/list.m3u", "sub/both.mp3\r\nsub/cwd-only.mp3\r\nsub/neither.mp3\r\n");
    // Must stay alive until the load has ended, because the second lookup uses the process's
    // current folder.
    CurrentFolder cwd(dir / "cwd");
    FakeCore f;

    load(f, list.string());

    // both.mp3 comes from the playlist's folder, cwd-only.mp3 from the current folder, and
    // neither.mp3 is dropped as missing.
    EXPECT_EQ(entries(f.playlist),
              (std::vector<std::string>{(dir / "lists/sub/both.mp3").string(),
                                        (dir / "cwd/sub/cwd-only.mp3").string()}));
    EXPECT_EQ(f.notifier.messages, std::vector<std::string>{missingFilesMessage("list.m3u")});
}

TEST(LoadPlaylistFile, ARelativePlaylistPathFindsItsNeighbours)
{
    TempDir dir;
    dir.write("lists/a.mp3", "x");
    dir.write("lists/list.m3u", "a.mp3\r\n");
    CurrentFolder cwd(dir.path());
    FakeCore f;
    // The playlist's own path is relative; its folder is taken against the current folder, so the
    // entry comes out as an absolute path under "lists".
    load(f, "lists/list.m3u");
    EXPECT_EQ(entries(f.playlist), std::vector<std::string>{(dir / "lists/a.mp3").string()});
}

TEST(LoadPlaylistFile, AMissingPlaylistKeepsThePlaylistAndSaysSo)
{
    TempDir dir;
    FakeCore f;
    f.setEntries({"/old/a.mp3"});
    f.playlist.setCurrentIndex(1);
    f.views.calls.clear();

    load(f, (dir / "gone.m3u").string());

    // Only the playlist's file name is shown, not its folder.
    EXPECT_EQ(f.notifier.messages,
              std::vector<std::string>{
                  "Could not read the playlist gone.m3u because it could not be found!"});
    EXPECT_EQ(entries(f.playlist), std::vector<std::string>{"/old/a.mp3"});
    EXPECT_EQ(f.playlist.currentIndex(), 1); // what plays goes on playing
    // The engine is not touched, so the song that was playing goes on.
    EXPECT_TRUE(f.engine.calls.empty());
    EXPECT_TRUE(f.views.calls.empty());
}

// A playlist path that cannot be read, with the end of the message that must name the reason.
struct UnreadableCase {
    std::string name;
    std::string reason; // the message's end
    // Makes the playlist path in the folder; "" skips the case (the reason goes to the log).
    std::function<std::string(const TempDir&)> make;
};

class UnreadablePlaylistTest : public testing::TestWithParam<UnreadableCase>
{
};

TEST_P(UnreadablePlaylistTest, IsToldAndTheOldPlaylistKept)
{
    const UnreadableCase& c = GetParam();
    TempDir dir;
    const std::string path = c.make(dir);
    // Only the permission case returns an empty path, when the effective user is root.
    if (path.empty())
        GTEST_SKIP() << "running as root: permissions do not stop reading";
    FakeCore f;
    f.setEntries({"/old/a.mp3", "/old/b.mp3"});

    load(f, path);

    // The message is built from the file name only, followed by the reason.
    EXPECT_EQ(f.notifier.messages,
              std::vector<std::string>{"Could not read the playlist " + fileNameOf(path) +
                                       " because " + c.reason});
    EXPECT_EQ(entries(f.playlist), (std::vector<std::string>{"/old/a.mp3", "/old/b.mp3"}));
    EXPECT_TRUE(f.views.calls.empty());
    EXPECT_TRUE(f.errors.errors.empty());
}

// Links are followed, so a link to a FIFO is reported as a FIFO. A link to itself cannot be
// opened, so its message matches the unreadable-permission case.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadablePlaylistTest,
    testing::Values(
        UnreadableCase{"Folder", "it is a folder, not a regular file.",
                       [](const TempDir& d) {
                           fs::create_directory(d / "folder.m3u");
                           return (d / "folder.m3u").string();
                       }},
        // Opening a FIFO for reading would wait for a writer for ever.
        UnreadableCase{"Fifo", "it is a FIFO, not a regular file.",
                       [](const TempDir& d) {
                           const auto p = d / "fifo.m3u";
                           EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
                           return p.string();
                       }},
        // An endless device: read whole, it would never end.
        UnreadableCase{"Device", "it is a character device, not a regular file.",
                       [](const TempDir&) { return "/dev/zero"; }},
        UnreadableCase{"LinkToFifo", "it is a FIFO, not a regular file.",
                       [](const TempDir& d) {
                           const auto p = d / "fifo";
                           EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
                           fs::create_symlink(p, d / "link.m3u");
                           return (d / "link.m3u").string();
                       }},
        UnreadableCase{"LinkLoop", "it could not be opened.",
                       [](const TempDir& d) {
                           // The link points at its own name, so resolving it loops and the open
                           // fails.
                           fs::create_symlink(d / "loop.m3u", d / "loop.m3u");
                           return (d / "loop.m3u").string();
                       }},
        UnreadableCase{"NoPermission", "it could not be opened.",
                       [](const TempDir& d) {
                           const auto p = d.write("locked.m3u", "/a.mp3\r\n");
                           fs::permissions(p, fs::perms::none);
                           // Root ignores file permissions and would read the file, so the case is
                           // skipped.
                           return ::geteuid() == 0 ? std::string() : p.string();
                       }},
        // A regular file whose reading fails: offset 0 of the process's memory is unmapped.
        UnreadableCase{"ReadError", "it could not be read.",
                       [](const TempDir&) { return "/proc/self/mem"; }},
        // A binary file, or one in a 16-bit encoding: no line of it can be a path.
        UnreadableCase{
            "NulBytes", "it is not a text file.",
            [](const TempDir& d) {
                // The explicit length of 13 (6 for "/a.mp3", 2 for CR LF, 3 for NUL, 1 and 2, then
                // CR LF again) keeps the bytes after the NUL, which a plain C-string constructor
                // would drop.
                return d.write("binary.m3u", std::string("/a.mp3\r\n\0\x01\x02\r\n", 13)).string();
            }}),
    [](const auto& info) { return info.param.name; });

// The limit is inclusive: a 100-byte file is refused with a limit of 99 and read whole with a
// limit of 100.
TEST(ReadRegularFile, RefusesAFileAboveTheLimit)
{
    TempDir dir;
    const auto list = dir.write("big.m3u", std::string(100, 'x'));
    EXPECT_EQ(readRegularFile(list.string(), 99).status, ReadStatus::TooLarge);
    const FileBytes whole = readRegularFile(list.string(), 100);
    EXPECT_EQ(whole.status, ReadStatus::Ok);
    EXPECT_EQ(whole.bytes.size(), 100u);
}

// A folder, a FIFO and a device named as entries are all counted as missing, and only one message
// is shown for the three of them.
TEST(LoadPlaylistFile, FoldersFifosAndDevicesAsEntriesAreMissingFiles)
{
    MediaFolder media;
    const std::string a = media.make("a.mp3");
    fs::create_directory(media.dir / "folder.mp3");
    const auto fifo = media.dir / "fifo.mp3";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto list =
        media.dir.write("list.m3u", (media.dir / "folder.mp3").string() + "\r\n" + fifo.string() +
                                        "\r\n/dev/zero\r\n" + a + "\r\n");
    FakeCore f;
    load(f, list.string());
    EXPECT_EQ(entries(f.playlist), std::vector<std::string>{a});
    EXPECT_EQ(f.notifier.messages, std::vector<std::string>{missingFilesMessage("list.m3u")});
}

TEST(LoadPlaylistFile, BytesInvalidInUtf8PassThroughUnchanged)
{
    MediaFolder media;
    // The file name holds bytes that are not valid UTF-8; the path must reach the playlist
    // unchanged.
    const std::string odd = media.make("\xff\xfe\x80-\xe9t\xe9.mp3");
    const auto list = media.dir.write("\xe9-list.m3u", odd + "\r\n/no/\xff.mp3\r\n");
    FakeCore f;
    load(f, list.string());
    EXPECT_EQ(entries(f.playlist), std::vector<std::string>{odd});
    // The bytes stay for opening; the message shows the name readably, as Latin-1.
    EXPECT_EQ(f.notifier.messages,
              std::vector<std::string>{missingFilesMessage("\xC3\xA9-list.m3u")});
}

TEST(LoadPlaylistFile, AMegabyteLineIsAMissingFile)
{
    MediaFolder media;
    const std::string a = media.make("a.mp3"), b = media.make("b.mp3");
    // A line of one mebibyte plus a slash names no file; it is skipped, and B after it still
    // loads.
    const auto list =
        media.dir.write("list.m3u", a + "\r\n/" + std::string(1 << 20, 'x') + "\r\n" + b);
    FakeCore f;
    load(f, list.string());
    EXPECT_EQ(entries(f.playlist), (std::vector<std::string>{a, b}));
    EXPECT_EQ(f.notifier.messages, std::vector<std::string>{missingFilesMessage("list.m3u")});
}

TEST(LoadPlaylistFile, FiftyMegabytesLoadWhole)
{
    MediaFolder media;
    // Long names keep the line count, and so the test's time, down.
    const std::string a = media.make(std::string(240, 'a') + ".mp3");
    const std::string pair =
        a + "\r\n" + (media.dir / (std::string(240, 'm') + ".mp3")).string() + "\r\n";
    std::string content;
    // Reserving the target size plus one pair covers the last append, so the string never
    // reallocates.
    content.reserve((50u << 20) + pair.size());
    size_t pairs = 0;
    // The loop stops at the first size of 50 MiB (52428800 bytes) or more, so the file is slightly
    // larger than that.
    while (content.size() < (50u << 20)) {
        content += pair;
        ++pairs;
    }
    const auto list = media.dir.write("big.m3u", content);
    // Frees the copy in memory before loading, so the test does not hold two copies of it.
    content = std::string();
    FakeCore f;

    load(f, list.string());

    ASSERT_EQ(f.playlist.count(), static_cast<int32_t>(pairs));
    // The last entry is the last pair's existing file, which shows that the file was read to its
    // very end.
    EXPECT_EQ(f.playlist.entry(pairs), a);
    EXPECT_EQ(f.notifier.messages, std::vector<std::string>{missingFilesMessage("big.m3u")});
}

TEST(SavePlaylistFile, RoundTripsThroughOpenPlaylist)
{
    // An empty list, one entry, duplicates, and names with a blank, "#", invalid bytes, a line
    // feed and a leading "#".
    const std::vector<std::vector<std::string>> lists{
        {},
        {"a.mp3"},
        {"b.mp3", "a.mp3", "b.mp3"},
        {"with space #1.mp3", "\xff\xfe bytes.mp3", "line\nfeed.mp3", "#hash.mp3"},
    };
    for (const auto& names : lists) {
        MediaFolder media;
        FakeCore f;
        f.setEntries(media.make(names));
        // Full paths as the playlist stores them; these are what must come back after the round
        // trip.
        const std::vector<std::string> saved = entries(f.playlist);
        FakeDialogs dialogs;
        dialogs.answer = (media.dir / "list.m3u").string();

        // The fake dialog returns the same path for the save and for the open that follows.
        savePlaylist(f.core, dialogs);
        // One CR LF after every entry and no other line end: a name with a line feed in it
        // goes as its file:// URI.
        const std::string bytes = TempDir::read(dialogs.answer);
        size_t lineEnds = 0;
        for (size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2)
            ++lineEnds;
        EXPECT_EQ(lineEnds, saved.size()) << bytes;
        // The count of LF bytes equals the count of CR LF pairs, so no lone line feed from a name
        // reached the file.
        EXPECT_EQ(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')), saved.size());
        EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n"));

        FakeCore g;
        // A new core loads the file, so nothing carries over from the playlist that was saved.
        openPlaylist(g.core, dialogs);
        ASSERT_TRUE(g.finishLoading());
        EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"save:playlists:Select Playlist",
                                                           "open:playlists:Select Playlist"}));
        EXPECT_EQ(entries(g.playlist), saved);
        EXPECT_EQ(g.notifier.messages,
                  saved.empty() ? std::vector<std::string>{"The playlist list.m3u lists no files. "
                                                           "The playlist has not been changed."}
                                : std::vector<std::string>{});
        // Entry 1 plays, or nothing when the playlist is empty.
        EXPECT_EQ(g.engine.fileName, saved.empty() ? "" : saved[0]);
        // For an empty file the current number stays 0, meaning nothing has played.
        EXPECT_EQ(g.playlist.currentIndex(), saved.empty() ? 0 : 1);
    }
}

TEST(SavePlaylistFile, ReplacesTheOldFileKeepingItsPermissions)
{
    MediaFolder media;
    // The old contents are longer than the new ones, so any leftover tail would show.
    const auto list = media.dir.write("list.m3u", "old contents that are longer\r\n");
    // 0640; the replaced file must keep exactly these permission bits.
    fs::permissions(list, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    FakeCore f;
    f.setEntries({media.make("a.mp3")});

    savePlaylistFile(f.core, list.string());

    EXPECT_EQ(TempDir::read(list), f.playlist.entry(1) + "\r\n");
    EXPECT_EQ(fs::status(list).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(f.notifier.messages.empty());
    // No temporary file may be left beside the saved one.
    EXPECT_EQ(leftovers(media.dir.path(), {"list.m3u", "a.mp3"}), std::vector<std::string>{});
}

TEST(SavePlaylistFile, WritesThroughALinkToTheFileItNames)
{
    TempDir dir;
    const auto real = dir.write("real.m3u", "old\r\n");
    fs::create_symlink(real, dir / "link.m3u");
    FakeCore f;
    f.setEntries({"/m/a.mp3"});
    savePlaylistFile(f.core, (dir / "link.m3u").string());
    // The link is kept as a link, and its target gets the new contents.
    EXPECT_TRUE(fs::is_symlink(dir / "link.m3u"));
    EXPECT_EQ(TempDir::read(real), "/m/a.mp3\r\n");
}

// A save path that cannot be written, the path as the message shows it after the folder, and the
// reason.
struct SaveFailureCase {
    std::string name;
    std::string shown;  // the chosen path as the message shows it, after the folder's path
    std::string reason; // the message's end
    std::function<std::string(const TempDir&)> make; // "" skips the case
};

class SaveFailureTest : public testing::TestWithParam<SaveFailureCase>
{
};

TEST_P(SaveFailureTest, IsToldAndNothingIsDestroyed)
{
    const SaveFailureCase& c = GetParam();
    TempDir dir;
    const std::string path = c.make(dir);
    if (path.empty())
        GTEST_SKIP() << "running as root: a read-only folder is writable";
    // Names present before the save; any new one afterwards would be a leftover.
    std::vector<std::string> before;
    for (const auto& e : fs::directory_iterator(dir.path()))
        before.push_back(e.path().filename().string());
    FakeCore f;
    f.setEntries({"/m/a.mp3", "/m/b.mp3"});

    savePlaylistFile(f.core, path);

    // The whole path the user chose, readable, then the reason.
    EXPECT_EQ(f.notifier.messages,
              std::vector<std::string>{"Could not save the playlist " + dir.path().string() +
                                       c.shown + ": " + c.reason + "."});
    EXPECT_EQ(entries(f.playlist), (std::vector<std::string>{"/m/a.mp3", "/m/b.mp3"}));
    EXPECT_TRUE(f.errors.errors.empty());
    // A failed save creates nothing in the folder.
    EXPECT_EQ(leftovers(dir.path(), before), std::vector<std::string>{});
}

// PathInLatin1 uses the byte 0xE9 on disk and expects C3 A9 in the message; MissingFolders has two
// missing levels; a file used as a folder gives "Not a directory".
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailureTest,
    testing::Values(
        // Not "No such file or directory": the file is not meant to exist yet.
        SaveFailureCase{"MissingFolder", "/nowhere/list.m3u", "The folder does not exist",
                        [](const TempDir& d) { return (d / "nowhere/list.m3u").string(); }},
        SaveFailureCase{"MissingFolders", "/no/where/version", "The folder does not exist",
                        [](const TempDir& d) { return (d / "no/where/version").string(); }},
        SaveFailureCase{"PathInLatin1", "/\xC3\xA9t\xC3\xA9/list.m3u", "The folder does not exist",
                        [](const TempDir& d) { return (d / "\xE9t\xE9/list.m3u").string(); }},
        SaveFailureCase{"AFileOnTheWay", "/notes.txt/list.m3u", "Not a directory",
                        [](const TempDir& d) {
                            d.write("notes.txt", "x");
                            return (d / "notes.txt/list.m3u").string();
                        }},
        SaveFailureCase{"OntoAFolder", "/folder.m3u", "It is a folder, not a regular file",
                        [](const TempDir& d) {
                            fs::create_directory(d / "folder.m3u");
                            return (d / "folder.m3u").string();
                        }},
        // Written through, a FIFO would block; replaced, it would be lost.
        SaveFailureCase{"OntoAFifo", "/fifo.m3u", "It is a FIFO, not a regular file",
                        [](const TempDir& d) {
                            const auto p = d / "fifo.m3u";
                            EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
                            return p.string();
                        }},
        SaveFailureCase{"ReadOnlyFolder", "/ro/list.m3u", "Permission denied",
                        [](const TempDir& d) {
                            fs::create_directory(d / "ro");
                            // Read and search but no write, so no file can be made in the folder.
                            fs::permissions(d / "ro",
                                            fs::perms::owner_read | fs::perms::owner_exec);
                            return ::geteuid() == 0 ? std::string() : (d / "ro/list.m3u").string();
                        }}),
    [](const auto& info) { return info.param.name; });

// A write that fails part way (here: the file size limit, as a full disk would) keeps the
// old file whole and leaves no half-written file behind.
TEST(SavePlaylistFile, AFailedWriteKeepsTheOldFile)
{
    TempDir dir;
    const auto list = dir.write("list.m3u", "/old.mp3\r\n");
    FakeCore f;
    f.setEntries({"/m/" + std::string(200, 'a') + ".mp3"});
    // Ignored so that going past RLIMIT_FSIZE makes the write fail with "File too large" instead
    // of ending the test process with SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // 64 bytes is less than the entry's line of more than 200 bytes, so the write fails part way.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    savePlaylistFile(f.core, list.string());

    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(f.notifier.messages, std::vector<std::string>{"Could not save the playlist " +
                                                            list.string() + ": File too large."});
    // The old contents must still be there byte for byte.
    EXPECT_EQ(TempDir::read(list), "/old.mp3\r\n");
    EXPECT_EQ(leftovers(dir.path(), {"list.m3u"}), std::vector<std::string>{});
}

TEST(OpenPlaylist, APlaylistThatCouldNotBeReadOrGaveNoEntryLeavesTheSongPlaying)
{
    MediaFolder media;
    // Unreadable as text, an empty file and a file whose only entry is missing: three different
    // ways to give no entry.
    const auto binary = media.dir.write("binary.m3u", std::string("\0\0", 2));
    const auto empty = media.dir.write("empty.m3u", "");
    const auto allMissing = media.dir.write("gone.m3u8", "/nowhere/a.mp3\n");
    for (const auto& chosen : {binary, empty, allMissing}) {
        FakeCore f;
        const std::vector<std::string> had{media.make("a.mp3"), media.make("b.mp3")};
        f.setEntries(had);
        f.playlist.setCurrentIndex(2);
        FakeDialogs dialogs;
        dialogs.answer = chosen.string();
        openPlaylist(f.core, dialogs);
        ASSERT_TRUE(f.finishLoading());
        EXPECT_EQ(entries(f.playlist), had) << chosen;
        // Current number and engine stay as they were, so the song that was playing goes on, with
        // one message for each file.
        EXPECT_EQ(f.playlist.currentIndex(), 2) << chosen;
        EXPECT_TRUE(f.engine.calls.empty()) << chosen;
        EXPECT_EQ(f.notifier.messages.size(), 1u) << chosen;
    }
}

TEST(PlaylistDialogs, ACancelledDialogDoesNothing)
{
    TempDir dir;
    // An empty current folder, so a file written under a relative name would show in the final
    // check.
    CurrentFolder cwd(dir.path());
    FakeCore f;
    f.setEntries({"/m/a.mp3"});
    // With no answer set, both dialogs act as cancelled.
    FakeDialogs dialogs;
    openPlaylist(f.core, dialogs);
    savePlaylist(f.core, dialogs);
    EXPECT_EQ(entries(f.playlist), std::vector<std::string>{"/m/a.mp3"});
    EXPECT_TRUE(f.notifier.messages.empty());
    EXPECT_TRUE(f.views.calls.empty());
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(FileExists, FalseForANameWithANul)
{
    MediaFolder media;
    const std::string a = media.make("a.mp3");
    // A NUL would end the name given to the system at "a.mp3", which exists, so a name with a NUL
    // must be reported as not existing.
    EXPECT_FALSE(fileExists(a + std::string(1, '\0') + "junk"));
}

} // namespace
