#include "core/FilePaths.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistFileIo.h"
#include "playlist/PlaylistLines.h"

#include "PlaylistTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

const std::string kMissingFiles =
    " could not be found. The file(s) have not been added to the playlist.";

std::string missingFilesMessage(const std::string& name)
{
    return "One or more of the files in " + name + kMissingFiles;
}

// Runs with another current folder, and puts the old one back.
class CurrentFolder
{
  public:
    explicit CurrentFolder(const fs::path& folder) : old_(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~CurrentFolder() { fs::current_path(old_); }

  private:
    fs::path old_;
};

// Names in the folder other than the ones given: leftovers of a save.
std::vector<std::string> leftovers(const fs::path& folder, const std::vector<std::string>& known)
{
    std::vector<std::string> extra;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end())
            extra.push_back(name);
    }
    return extra;
}

struct LoadCase {
    std::string name;
    std::string content; // "A" and "B" stand for two existing files
    std::vector<std::string> entries;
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
    auto expand = [&](const std::string& text) {
        std::string out;
        for (char ch : text)
            out += ch == 'A' ? a : ch == 'B' ? b : std::string(1, ch);
        return out;
    };
    const auto list = media.dir.write("list.m3u", expand(c.content));
    FakeCore f;
    f.setEntries({"/old/entry.mp3"});
    f.playlist.setCurrentIndex(1);

    loadPlaylistFile(f.core, list.string());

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
    EXPECT_EQ(f.views.only("Replaced"), std::vector<std::string>{"Replaced"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadPlaylistFileTest,
    testing::Values(LoadCase{"EmptyLineSkipped", "A\r\n\r\nB", {"A", "B"}, false},
                    LoadCase{"CrOnly", "A\rB\r", {"A", "B"}, false},
                    LoadCase{"LfOnlyIsOneLine", "A\nB\n", {}, true},
                    LoadCase{"Duplicates", "A\r\nA\r\nB\r\n", {"A", "A", "B"}, false},
                    LoadCase{
                        "ExtendedForm", "#EXTM3U\r\n#EXTINF:3,T\r\nA\r\nB\r\n", {"A", "B"}, false},
                    LoadCase{"NotTrimmed", " A\r\nB \r\nB\r\n", {"B"}, true},
                    LoadCase{"MissingFile", "A\r\n/nowhere/x.mp3\r\nB", {"A", "B"}, true},
                    LoadCase{"Empty", "", {}, false}),
    [](const auto& info) { return info.param.name; });

TEST(LoadPlaylistFile, RelativePathsFromThePlaylistsFolderThenTheCurrentFolder)
{
    TempDir dir;
    dir.write("lists/sub/both.mp3", "x");
    dir.write("cwd/sub/both.mp3", "x");
    dir.write("cwd/sub/cwd-only.mp3", "x");
    const auto list =
        dir.write("lists/list.m3u", "sub/both.mp3\r\nsub/cwd-only.mp3\r\nsub/neither.mp3\r\n");
    CurrentFolder cwd(dir / "cwd");
    FakeCore f;

    loadPlaylistFile(f.core, list.string());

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
    loadPlaylistFile(f.core, "lists/list.m3u");
    EXPECT_EQ(entries(f.playlist), std::vector<std::string>{(dir / "lists/a.mp3").string()});
}

TEST(LoadPlaylistFile, AMissingPlaylistEmptiesThePlaylistAndSaysSo)
{
    TempDir dir;
    FakeCore f;
    f.setEntries({"/old/a.mp3"});
    f.playlist.setCurrentIndex(1);
    f.views.calls.clear();

    loadPlaylistFile(f.core, (dir / "gone.m3u").string());

    EXPECT_EQ(f.notifier.messages,
              std::vector<std::string>{
                  "Could not read the playlist gone.m3u because it could not be found!"});
    EXPECT_EQ(f.playlist.count(), 0);
    EXPECT_EQ(f.playlist.currentIndex(), 1); // what plays goes on playing
    EXPECT_TRUE(f.engine.calls.empty());
    EXPECT_EQ(f.views.calls, std::vector<std::string>{"Replaced"});
}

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
    if (path.empty())
        GTEST_SKIP() << "running as root: permissions do not stop reading";
    FakeCore f;
    f.setEntries({"/old/a.mp3", "/old/b.mp3"});

    loadPlaylistFile(f.core, path);

    EXPECT_EQ(f.notifier.messages,
              std::vector<std::string>{"Could not read the playlist " + fileNameOf(path) +
                                       " because " + c.reason});
    EXPECT_EQ(entries(f.playlist), (std::vector<std::string>{"/old/a.mp3", "/old/b.mp3"}));
    EXPECT_TRUE(f.views.calls.empty());
    EXPECT_TRUE(f.errors.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadablePlaylistTest,
    testing::Values(
        UnreadableCase{"Folder", "it is not a file.",
                       [](const TempDir& d) {
                           fs::create_directory(d / "folder.m3u");
                           return (d / "folder.m3u").string();
                       }},
        // Opening a FIFO for reading would wait for a writer for ever.
        UnreadableCase{"Fifo", "it is not a file.",
                       [](const TempDir& d) {
                           const auto p = d / "fifo.m3u";
                           EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
                           return p.string();
                       }},
        // An endless device: read whole, it would never end.
        UnreadableCase{"Device", "it is not a file.", [](const TempDir&) { return "/dev/zero"; }},
        UnreadableCase{"LinkToFifo", "it is not a file.",
                       [](const TempDir& d) {
                           const auto p = d / "fifo";
                           EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
                           fs::create_symlink(p, d / "link.m3u");
                           return (d / "link.m3u").string();
                       }},
        UnreadableCase{"LinkLoop", "it could not be opened.",
                       [](const TempDir& d) {
                           fs::create_symlink(d / "loop.m3u", d / "loop.m3u");
                           return (d / "loop.m3u").string();
                       }},
        UnreadableCase{"NoPermission", "it could not be opened.",
                       [](const TempDir& d) {
                           const auto p = d.write("locked.m3u", "/a.mp3\r\n");
                           fs::permissions(p, fs::perms::none);
                           return ::geteuid() == 0 ? std::string() : p.string();
                       }},
        // A regular file whose reading fails: offset 0 of the process's memory is unmapped.
        UnreadableCase{"ReadError", "it could not be read.",
                       [](const TempDir&) { return "/proc/self/mem"; }},
        // A binary file, or one in a 16-bit encoding: no line of it can be a path.
        UnreadableCase{
            "NulBytes", "it is not a text file.",
            [](const TempDir& d) {
                return d.write("binary.m3u", std::string("/a.mp3\r\n\0\x01\x02\r\n", 13)).string();
            }}),
    [](const auto& info) { return info.param.name; });

TEST(ReadPlaylistBytes, RefusesAFileAboveTheLimit)
{
    TempDir dir;
    const auto list = dir.write("big.m3u", std::string(100, 'x'));
    EXPECT_EQ(readPlaylistBytes(list.string(), 99).status, ReadStatus::TooLarge);
    const PlaylistBytes whole = readPlaylistBytes(list.string(), 100);
    EXPECT_EQ(whole.status, ReadStatus::Ok);
    EXPECT_EQ(whole.bytes.size(), 100u);
}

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
    loadPlaylistFile(f.core, list.string());
    EXPECT_EQ(entries(f.playlist), std::vector<std::string>{a});
    EXPECT_EQ(f.notifier.messages, std::vector<std::string>{missingFilesMessage("list.m3u")});
}

TEST(LoadPlaylistFile, BytesInvalidInUtf8PassThroughUnchanged)
{
    MediaFolder media;
    const std::string odd = media.make("\xff\xfe\x80-\xe9t\xe9.mp3");
    const auto list = media.dir.write("\xe9-list.m3u", odd + "\r\n/no/\xff.mp3\r\n");
    FakeCore f;
    loadPlaylistFile(f.core, list.string());
    EXPECT_EQ(entries(f.playlist), std::vector<std::string>{odd});
    EXPECT_EQ(f.notifier.messages, std::vector<std::string>{missingFilesMessage("\xe9-list.m3u")});
}

TEST(LoadPlaylistFile, AMegabyteLineIsAMissingFile)
{
    MediaFolder media;
    const std::string a = media.make("a.mp3"), b = media.make("b.mp3");
    const auto list =
        media.dir.write("list.m3u", a + "\r\n/" + std::string(1 << 20, 'x') + "\r\n" + b);
    FakeCore f;
    loadPlaylistFile(f.core, list.string());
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
    content.reserve((50u << 20) + pair.size());
    size_t pairs = 0;
    while (content.size() < (50u << 20)) {
        content += pair;
        ++pairs;
    }
    const auto list = media.dir.write("big.m3u", content);
    content = std::string();
    FakeCore f;

    loadPlaylistFile(f.core, list.string());

    ASSERT_EQ(f.playlist.count(), static_cast<int32_t>(pairs));
    EXPECT_EQ(f.playlist.entry(pairs), a);
    EXPECT_EQ(f.notifier.messages, std::vector<std::string>{missingFilesMessage("big.m3u")});
}

TEST(SavePlaylistFile, RoundTripsThroughOpenPlaylist)
{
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
        const std::vector<std::string> saved = entries(f.playlist);
        FakeDialogs dialogs;
        dialogs.answer = (media.dir / "list.m3u").string();

        savePlaylist(f.core, dialogs);
        EXPECT_EQ(TempDir::read(dialogs.answer), formatPlaylist(saved));

        FakeCore g;
        openPlaylist(g.core, dialogs);
        EXPECT_EQ(dialogs.asked,
                  (std::vector<std::string>{"save:2:Select Playlist", "open:2:Select Playlist"}));
        EXPECT_EQ(entries(g.playlist), saved);
        EXPECT_TRUE(g.notifier.messages.empty());
        // Entry 1 plays, or nothing when the playlist is empty.
        EXPECT_EQ(g.engine.fileName, saved.empty() ? "" : saved[0]);
        EXPECT_EQ(g.playlist.currentIndex(), saved.empty() ? 0 : 1);
    }
}

TEST(SavePlaylistFile, ReplacesTheOldFileKeepingItsPermissions)
{
    MediaFolder media;
    const auto list = media.dir.write("list.m3u", "old contents that are longer\r\n");
    fs::permissions(list, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    FakeCore f;
    f.setEntries({media.make("a.mp3")});

    savePlaylistFile(f.core, list.string());

    EXPECT_EQ(TempDir::read(list), f.playlist.entry(1) + "\r\n");
    EXPECT_EQ(fs::status(list).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(f.notifier.messages.empty());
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
    EXPECT_TRUE(fs::is_symlink(dir / "link.m3u"));
    EXPECT_EQ(TempDir::read(real), "/m/a.mp3\r\n");
}

struct SaveFailureCase {
    std::string name;
    std::string file; // the name the message gives
    std::string reason;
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
    std::vector<std::string> before;
    for (const auto& e : fs::directory_iterator(dir.path()))
        before.push_back(e.path().filename().string());
    FakeCore f;
    f.setEntries({"/m/a.mp3", "/m/b.mp3"});

    savePlaylistFile(f.core, path);

    EXPECT_EQ(f.notifier.messages, std::vector<std::string>{"Could not save the playlist " +
                                                            c.file + ": " + c.reason + "."});
    EXPECT_EQ(entries(f.playlist), (std::vector<std::string>{"/m/a.mp3", "/m/b.mp3"}));
    EXPECT_TRUE(f.errors.errors.empty());
    EXPECT_EQ(leftovers(dir.path(), before), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailureTest,
    testing::Values(SaveFailureCase{"MissingFolder", "list.m3u", "No such file or directory",
                                    [](const TempDir& d) {
                                        return (d / "nowhere/list.m3u").string();
                                    }},
                    SaveFailureCase{"OntoAFolder", "folder.m3u", "Is a directory",
                                    [](const TempDir& d) {
                                        fs::create_directory(d / "folder.m3u");
                                        return (d / "folder.m3u").string();
                                    }},
                    // Written through, a FIFO would block; replaced, it would be lost.
                    SaveFailureCase{"OntoAFifo", "fifo.m3u", "Not a regular file",
                                    [](const TempDir& d) {
                                        const auto p = d / "fifo.m3u";
                                        EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
                                        return p.string();
                                    }},
                    SaveFailureCase{"ReadOnlyFolder", "list.m3u", "Permission denied",
                                    [](const TempDir& d) {
                                        fs::create_directory(d / "ro");
                                        fs::permissions(d / "ro", fs::perms::owner_read |
                                                                      fs::perms::owner_exec);
                                        return ::geteuid() == 0 ? std::string()
                                                                : (d / "ro/list.m3u").string();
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
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    savePlaylistFile(f.core, list.string());

    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(f.notifier.messages,
              std::vector<std::string>{"Could not save the playlist list.m3u: File too large."});
    EXPECT_EQ(TempDir::read(list), "/old.mp3\r\n");
    EXPECT_EQ(leftovers(dir.path(), {"list.m3u"}), std::vector<std::string>{});
}

TEST(OpenPlaylist, APlaylistThatCouldNotBeReadLeavesTheSongPlaying)
{
    MediaFolder media;
    const auto binary = media.dir.write("binary.m3u", std::string("\0\0", 2));
    const auto empty = media.dir.write("empty.m3u", "");
    for (const auto& chosen : {binary, empty}) {
        FakeCore f;
        f.setEntries({media.make("a.mp3"), media.make("b.mp3")});
        f.playlist.setCurrentIndex(2);
        FakeDialogs dialogs;
        dialogs.answer = chosen.string();
        openPlaylist(f.core, dialogs);
        EXPECT_EQ(f.playlist.currentIndex(), 2) << chosen;
        EXPECT_TRUE(f.engine.calls.empty()) << chosen;
    }
}

TEST(PlaylistDialogs, ACancelledDialogDoesNothing)
{
    TempDir dir;
    CurrentFolder cwd(dir.path());
    FakeCore f;
    f.setEntries({"/m/a.mp3"});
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
    EXPECT_FALSE(fileExists(a + std::string(1, '\0') + "junk"));
}

} // namespace
