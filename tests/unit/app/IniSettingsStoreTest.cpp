/*
 * Tests the settings store and the setup that runs before it. ensureSettingsFile creates,
 * completes or sets aside the file, and settingsSetupMessage turns its result into text for the
 * user. IniSettingsStore then reads and writes single keys and tells any failed write through the
 * notifier. Each read sees the file as it is at that moment, so hand edits and a repair made after
 * the store was built are both picked up. A write replaces the whole file and lands only in a
 * section the file already has.
 */
#include "app/IniSettingsStore.h"

#include "support/Fakes.h"
#include "support/SpecialFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

class IniSettingsStoreTest : public testing::Test
{
  protected:
    TempDir dir;
    // The file lies in a subfolder that does not exist yet, so tests create it through
    // ensureSettingsFile or dir.write first.
    std::filesystem::path file = dir / "Quorvane/Tamboro.ini";
    // Collects each message the store tells the user; tests count them to check that a failure is
    // told only once.
    FakeNotifier notifier;
};

TEST_F(IniSettingsStoreTest, MissingFileReadsDefaultsAndDropsWrites)
{
    IniSettingsStore store(file, notifier);
    EXPECT_EQ(store.readSetting("Options", "Playlist Random", "0"), "0");
    store.writeSetting("Options", "Playlist Random", "-1");
    // A write to a missing file is dropped: the file is still absent afterwards.
    EXPECT_FALSE(std::filesystem::exists(file));
    // No store was ever made, so there is nothing to tell.
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(IniSettingsStoreTest, FirstRunCreatesEverySectionEmpty)
{
    const auto result = ensureSettingsFile(file);
    EXPECT_TRUE(result.created);
    const std::string text = TempDir::read(file);
    for (const auto& section : settingsSections())
        EXPECT_NE(text.find("[" + section + "]"), std::string::npos) << section;
    // With no '=' anywhere in the text, every section was created without keys.
    EXPECT_EQ(text.find('='), std::string::npos) << text;

    // A second start leaves the file alone.
    IniSettingsStore(file, notifier).writeSetting("Global", "Splash", "0");
    // Once the file exists, setup reports nothing created and keeps the key written in between.
    EXPECT_FALSE(ensureSettingsFile(file).created);
    EXPECT_EQ(IniSettingsStore(file, notifier).readSetting("Global", "Splash", "1"), "0");
}

TEST_F(IniSettingsStoreTest, FirstRunFileHoldsTheTableSectionsInOrder)
{
    ASSERT_TRUE(ensureSettingsFile(file).created);
    // Nine sections in a fixed order, with one blank line between each pair and none after the
    // last.
    EXPECT_EQ(TempDir::read(file), "[Global]\n\n[Window]\n\n[Options]\n\n[Hotkeys]\n\n"
                                   "[Hotkeys\\Play]\n\n[Hotkeys\\Stop]\n\n[Hotkeys\\Pause]\n\n"
                                   "[Hotkeys\\Next]\n\n[Hotkeys\\Previous]\n");
}

TEST_F(IniSettingsStoreTest, ReadsAndWritesByTheStoreRules)
{
    dir.write("Quorvane/Tamboro.ini", "[Global]\n"
                                      "Splash=\n"
                                      "[Hotkeys]\n"
                                      "Enabled=0\n"
                                      "[Hotkeys\\Play]\n"
                                      "Key=77\n");
    IniSettingsStore store(file, notifier);
    // An empty stored value is a value, not a missing one.
    EXPECT_EQ(store.readSetting("Global", "Splash", "1"), "");
    EXPECT_EQ(store.readSetting("Global", "Missing", "dflt"), "dflt");
    // A key in a section the file lacks also falls back to its default.
    EXPECT_EQ(store.readSetting("Options", "Volume", "-300"), "-300");
    // "Hotkeys\Play" is its own section, distinct from "Hotkeys".
    EXPECT_EQ(store.readSetting("Hotkeys\\Play", "Key", "80"), "77");
    // Key is not found in Hotkeys although Hotkeys\Play has it, and Enabled falls back in
    // Hotkeys\Play although Hotkeys has it. Lookups do not cross section bounds.
    EXPECT_EQ(store.readSetting("Hotkeys", "Key", "80"), "80");
    EXPECT_EQ(store.readSetting("Hotkeys\\Play", "Enabled", "1"), "1");

    store.writeSetting("Hotkeys", "Enabled", "-1");
    // Writing a key that exists in an existing section replaces its value.
    EXPECT_EQ(store.readSetting("Hotkeys", "Enabled", "1"), "-1");
    // A write into a missing section changes nothing in the file.
    const std::string before = TempDir::read(file);
    store.writeSetting("Options", "Playlist Random", "-1");
    EXPECT_EQ(TempDir::read(file), before);
    // Options is absent from this file, so the write is dropped and the read still gives the
    // default.
    EXPECT_EQ(store.readSetting("Options", "Playlist Random", "0"), "0");
}

TEST_F(IniSettingsStoreTest, AChangeMadeByHandIsReadBack)
{
    ensureSettingsFile(file);
    IniSettingsStore store(file, notifier);
    store.writeSetting("Window", "Window Left", "1440");
    dir.write("Quorvane/Tamboro.ini", "[Window]\nWindow Left=2880\n");
    // The read returns 2880 from the hand edit, not the 1440 the store itself wrote just before.
    EXPECT_EQ(store.readSetting("Window", "Window Left", "0"), "2880");
}

TEST_F(IniSettingsStoreTest, KeepsBytesThatAreNotUtf8AndCommentsOfTheUser)
{
    dir.write("Quorvane/Tamboro.ini", "# mine\n[Global]\nName=caf\xe9\n");
    IniSettingsStore store(file, notifier);
    // The byte after "caf" is read back unchanged, and it survives a write to another key together
    // with the leading comment.
    EXPECT_EQ(store.readSetting("Global", "Name", ""), "caf\xe9");
    store.writeSetting("Global", "Splash", "0");
    EXPECT_NE(TempDir::read(file).find("# mine"), std::string::npos);
    EXPECT_EQ(store.readSetting("Global", "Name", ""), "caf\xe9");
}

TEST_F(IniSettingsStoreTest, DamagedFileIsMovedAsideAndReplaced)
{
    const std::string garbage = "this is [not an ini file\n\x01\x02";
    dir.write("Quorvane/Tamboro.ini", garbage);
    IniSettingsStore store(file, notifier);
    // Reading a damaged file gives defaults but leaves the file in place; only ensureSettingsFile
    // moves it aside.
    EXPECT_EQ(store.readSetting("Global", "Splash", "1"), "1");

    const auto result = ensureSettingsFile(file);
    ASSERT_FALSE(result.damagedCopy.empty());
    EXPECT_EQ(TempDir::read(result.damagedCopy), garbage);
    // The copy's name is the file name plus ".damaged-" and a local time to the second, with
    // dashes in place of colons.
    EXPECT_TRUE(
        std::regex_match(result.damagedCopy.filename().string(),
                         std::regex(R"(Tamboro\.ini\.damaged-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d)")))
        << result.damagedCopy;
    EXPECT_TRUE(result.created);
    // The store made before the repair now writes into the fresh file, since Global exists there
    // again.
    store.writeSetting("Global", "Splash", "0");
    EXPECT_EQ(store.readSetting("Global", "Splash", "1"), "0");
}

TEST_F(IniSettingsStoreTest, WriteReplacesTheFileWhole)
{
    ensureSettingsFile(file);
    IniSettingsStore store(file, notifier);
    struct stat before {
    };
    // Records the inode before the write so the one after can be compared with it.
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    store.writeSetting("Options", "Volume", "-600");
    struct stat after {
    };
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // A new inode: the old file was never written in place, so a crash mid-write
    // leaves either the old or the new file, never half of one.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(store.readSetting("Options", "Volume", "0"), "-600");
    // No temporary files are left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(file.parent_path()))
        ++files;
    // The folder holds only the settings file, so no temporary file from the write is left behind.
    EXPECT_EQ(files, 1);
}

TEST_F(IniSettingsStoreTest, SetupAddsTheSectionsAnExistingFileLacks)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> added;
    };
    const std::vector<std::string>& all = settingsSections();
    const Case cases[] = {
        {"empty", "", all},
        {"comment only", "# my settings\n", all},
        {"trimmed by hand",
         "[Global]\nSplash=0\n[Hotkeys\\Play]\nKey=77\n",
         {"Window", "Options", "Hotkeys", "Hotkeys\\Stop", "Hotkeys\\Pause", "Hotkeys\\Next",
          "Hotkeys\\Previous"}},
        {"one missing",
         "[Global]\n[Window]\n[Hotkeys]\n[Hotkeys\\Play]\n[Hotkeys\\Stop]\n"
         "[Hotkeys\\Pause]\n[Hotkeys\\Next]\n[Hotkeys\\Previous]\n",
         {"Options"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("Quorvane/Tamboro.ini", c.text);
        const auto result = ensureSettingsFile(file);
        EXPECT_FALSE(result.created);
        EXPECT_TRUE(result.damagedCopy.empty());
        // Only the sections a file lacks are added, listed in table order; an empty file or one
        // holding only a comment gets all of them.
        EXPECT_EQ(result.addedSections, c.added);
        // Completing a file is not reported to the user: the setup message stays empty.
        EXPECT_EQ(settingsSetupMessage(file, result), "");

        // What the user sets now is kept, and what was there stays.
        IniSettingsStore store(file, notifier);
        store.writeSetting("Options", "Volume", "-700");
        EXPECT_EQ(store.readSetting("Options", "Volume", "0"), "-700");
        // Only the case that set Splash=0 checks that it survived, and only the case with a
        // comment checks that the comment was kept.
        if (c.text.find("Splash=0") != std::string::npos) {
            EXPECT_EQ(store.readSetting("Global", "Splash", "1"), "0");
        }
        if (c.text.find('#') != std::string::npos) {
            EXPECT_NE(TempDir::read(file).find("# my settings"), std::string::npos);
        }
    }
    // A complete file is left exactly as it is.
    const std::string before = TempDir::read(file);
    // A second setup run finds nothing to add and leaves the bytes unchanged.
    EXPECT_TRUE(ensureSettingsFile(file).addedSections.empty());
    EXPECT_EQ(TempDir::read(file), before);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(IniSettingsStoreTest, TheFileStaysTidyForAPersonWhoOpensIt)
{
    ensureSettingsFile(file);
    IniSettingsStore store(file, notifier);
    // Three rounds of the same writes must leave each key once, in the order first written, with
    // one blank line between sections and none at the end.
    for (int round = 0; round < 3; ++round) {
        store.writeSetting("Window", "Window Left", "1500");
        store.writeSetting("Window", "Window Top", "-30");
        store.writeSetting("Options", "Volume", "-700");
        store.writeSetting("Options", "Balance", "20");
    }
    EXPECT_EQ(TempDir::read(file), "[Global]\n"
                                   "\n"
                                   "[Window]\n"
                                   "Window Left=1500\n"
                                   "Window Top=-30\n"
                                   "\n"
                                   "[Options]\n"
                                   "Volume=-700\n"
                                   "Balance=20\n"
                                   "\n"
                                   "[Hotkeys]\n"
                                   "\n"
                                   "[Hotkeys\\Play]\n"
                                   "\n"
                                   "[Hotkeys\\Stop]\n"
                                   "\n"
                                   "[Hotkeys\\Pause]\n"
                                   "\n"
                                   "[Hotkeys\\Next]\n"
                                   "\n"
                                   "[Hotkeys\\Previous]\n");

    // Blank lines a hand edit left are tidied by the next write; comments stay.
    dir.write("Quorvane/Tamboro.ini", "# mine\n\n[Global]\n\n\nSplash=1\n  \n[Options]\r\n\r\n");
    // The hand-edited text has doubled blank lines, a line of spaces and CRLF endings. One write
    // drops the blank lines inside sections, turns CRLF into LF, and keeps the blank line after
    // the comment.
    store.writeSetting("Options", "Volume", "-5");
    // A write does not restore sections that a hand edit removed; only Global and Options remain.
    EXPECT_EQ(TempDir::read(file), "# mine\n\n[Global]\nSplash=1\n\n[Options]\nVolume=-5\n");
}

TEST_F(IniSettingsStoreTest, AByteOrderMarkIsNoDamage)
{
    const std::string texts[] = {
        "\xEF\xBB\xBF[Global]\nSplash=0\n",
        "\xEF\xBB\xBF# written by an editor that marks UTF-8\n[Global]\nSplash=0\n",
    };
    // Both texts start with the byte order mark, once before a section and once before a comment;
    // neither counts as damage, and Splash survives a write.
    for (const std::string& text : texts) {
        dir.write("Quorvane/Tamboro.ini", text);
        const auto result = ensureSettingsFile(file);
        EXPECT_TRUE(result.damagedCopy.empty());
        EXPECT_FALSE(result.created);
        IniSettingsStore store(file, notifier);
        EXPECT_EQ(store.readSetting("Global", "Splash", "1"), "0");
        store.writeSetting("Options", "Volume", "-700");
        EXPECT_EQ(store.readSetting("Options", "Volume", "0"), "-700");
        EXPECT_EQ(store.readSetting("Global", "Splash", "1"), "0");
    }
    EXPECT_TRUE(notifier.messages.empty());
    // A single entry in the folder shows that no copy was set aside.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir / "Quorvane"))
        ++files;
    EXPECT_EQ(files, 1); // no damaged copy
}

TEST_F(IniSettingsStoreTest, ALinkIsWrittenThroughToTheFileItNames)
{
    struct Case {
        const char* name;
        std::filesystem::path target; // relative ones are taken from the link's folder
    };
    const Case cases[] = {
        {"relative link", "../dotfiles/Tamboro.ini"},
        {"absolute link", dir / "dotfiles/Tamboro.ini"},
    };
    // Both link kinds name this same file, which the checks read directly.
    const std::filesystem::path real = dir / "dotfiles/Tamboro.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are removed each pass, so the second case starts without the first case's
        // link or written keys.
        std::filesystem::remove_all(dir / "dotfiles");
        std::filesystem::remove_all(dir / "Quorvane");
        dir.write("dotfiles/Tamboro.ini", "[Global]\nSplash=0\n");
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::create_symlink(c.target, file);

        // The missing sections go into the file the link names; the link stays a link.
        EXPECT_EQ(ensureSettingsFile(file).addedSections.size(), settingsSections().size() - 1);
        IniSettingsStore store(file, notifier);
        store.writeSetting("Options", "Volume", "-700");
        // After the write the settings path is still a link, and the new key sits beside Splash=0
        // in the real file.
        EXPECT_TRUE(std::filesystem::is_symlink(file));
        EXPECT_NE(TempDir::read(real).find("Volume=-700"), std::string::npos);
        EXPECT_NE(TempDir::read(real).find("Splash=0"), std::string::npos);
        EXPECT_EQ(store.readSetting("Options", "Volume", "0"), "-700");
    }

    // A damaged file behind a link is kept beside that file, and a fresh one made there.
    dir.write("dotfiles/Tamboro.ini", "not [an ini file\n");
    const auto result = ensureSettingsFile(file);
    // The damaged copy is placed in the real file's folder, not the link's. The link still names
    // the fresh file, which now holds Options.
    EXPECT_EQ(result.damagedCopy.parent_path(), real.parent_path());
    EXPECT_EQ(TempDir::read(result.damagedCopy), "not [an ini file\n");
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_NE(TempDir::read(real).find("[Options]"), std::string::npos);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(IniSettingsStoreTest, ASecondDamagedFileKeepsTheFirstCopy)
{
    // Copies that already carry this second's name and the next one's.
    std::filesystem::create_directories(file.parent_path());
    // Copies are made for this second and the next, so the new copy cannot take either name even
    // if the clock moves on before the setup runs.
    const std::time_t now = std::time(nullptr);
    for (std::time_t t : {now, now + 1}) {
        std::tm local{};
        localtime_r(&t, &local);
        // damagedCopyName gives the name that a copy made at that local time would get.
        std::ofstream(damagedCopyName(file, local)) << "earlier";
    }
    dir.write("Quorvane/Tamboro.ini", "not [an ini file\n");
    const auto result = ensureSettingsFile(file);
    ASSERT_FALSE(result.damagedCopy.empty());
    EXPECT_EQ(TempDir::read(result.damagedCopy), "not [an ini file\n");
    int earlier = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        earlier += TempDir::read(entry.path()) == "earlier";
    // Both earlier copies survive unchanged, so the new copy took a third name.
    EXPECT_EQ(earlier, 2);
}

// A settings file whose name fits the system but leaves no room for the ".XXXXXX" of the
// temporary file a write goes through: reading works, writing fails, even for root.
std::string longestName()
{
    // Where NAME_MAX is 255, this makes 251 t's plus ".ini", 255 characters in all; adding the 7
    // characters of ".XXXXXX" would need 262.
    return std::string(NAME_MAX - 4, 't') + ".ini";
}

TEST_F(IniSettingsStoreTest, AFailedWriteIsToldOncePerRunWithTheFileAndTheReason)
{
    const std::filesystem::path unwritable = dir.write(longestName(), "[Options]\nVolume=-100\n");
    IniSettingsStore store(unwritable, notifier);
    EXPECT_EQ(store.readSetting("Options", "Volume", "0"), "-100");
    store.writeSetting("Options", "Volume", "-700");
    store.writeSetting("Options", "Balance", "30");
    // Both writes failed, so the value read is still -100 from the file.
    EXPECT_EQ(store.readSetting("Options", "Volume", "0"), "-100");
    // Two failed writes give one message, with the path and the system's text for ENAMETOOLONG.
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0], "The settings file " + unwritable.string() +
                                        " could not be written: " + std::strerror(ENAMETOOLONG) +
                                        ". Settings will not be kept.");

    // A store whose user heard of it at start stays quiet.
    FakeNotifier later;
    IniSettingsStore told(unwritable, later);
    // markFailureTold marks the failure as already told, so this store's later failed writes add
    // no message.
    told.markFailureTold();
    told.writeSetting("Options", "Volume", "-700");
    EXPECT_TRUE(later.messages.empty());
}

TEST_F(IniSettingsStoreTest, AFolderTheUserMayNotWriteIsTold)
{
    // Root bypasses permission bits, so the folder below would not block the write.
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: a read-only folder is writable";
    ensureSettingsFile(file);
    // With only read and execute rights on the folder, no new entry can be made in it, so the
    // write fails with EACCES.
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
    IniSettingsStore store(file, notifier);
    store.writeSetting("Options", "Volume", "-700");
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0], "The settings file " + file.string() +
                                        " could not be written: " + std::strerror(EACCES) +
                                        ". Settings will not be kept.");

    // A file owned by someone else that we may not even read: the same, once.
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all);
    // The folder is writable again, but the file has no permissions at all; two writes still give
    // one message naming EACCES.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    FakeNotifier fresh;
    IniSettingsStore unreadable(file, fresh);
    unreadable.writeSetting("Options", "Volume", "-700");
    unreadable.writeSetting("Options", "Volume", "-800");
    ASSERT_EQ(fresh.messages.size(), 1u);
    EXPECT_NE(fresh.messages[0].find(std::strerror(EACCES)), std::string::npos);
}

TEST_F(IniSettingsStoreTest, SetupFailuresNameTheFileAndTheReasonButNoTemporaryFile)
{
    struct Case {
        const char* name;
        std::filesystem::path file;
        int reason;
    };
    // A regular file named plain turns plain/Quorvane into a path through a non-folder, which
    // fails with ENOTDIR.
    dir.write("plain", "a file, not a folder");
    const Case cases[] = {
        {"a regular file on the way", dir / "plain/Quorvane/Tamboro.ini", ENOTDIR},
        {"no room for the temporary name", dir / longestName(), ENAMETOOLONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ensureSettingsFile(c.file);
        EXPECT_FALSE(result.created);
        const std::string message = settingsSetupMessage(c.file, result);
        // The message names the settings file itself, never a temporary one, and says "created".
        EXPECT_EQ(message, "The settings file " + c.file.string() + " could not be created: " +
                               std::strerror(c.reason) + ". Settings will not be kept.");
    }

    // Sections that cannot be added to an existing file: the same reason, told as a write.
    const std::filesystem::path trimmed = dir.write(longestName(), "[Global]\nSplash=0\n");
    // The long-named file lacks eight sections but none can be added. The list comes back empty,
    // the message reads as a write failure, and the file is unchanged.
    const auto result = ensureSettingsFile(trimmed);
    EXPECT_TRUE(result.addedSections.empty());
    EXPECT_EQ(settingsSetupMessage(trimmed, result),
              settingsWriteFailureMessage(trimmed, std::strerror(ENAMETOOLONG)));
    EXPECT_EQ(TempDir::read(trimmed), "[Global]\nSplash=0\n");
}

// A FIFO, device, socket or folder where the settings file belongs is never read (that
// would block or never end), never replaced and never moved: the user is told at start.
TEST_F(IniSettingsStoreTest, ANodeInPlaceOfTheFileIsLeftAsItIsAndTold)
{
    for (const SpecialNode& node : specialNodes()) {
        SCOPED_TRACE(node.what);
        TempDir here;
        const std::filesystem::path at = here / "Tamboro.ini";
        // A sibling path with ".device" appended is stamped before and after, so any change at
        // that path is caught as well.
        std::filesystem::path device = at;
        device += ".device";
        // make returns false when the node cannot be made here, and that kind is skipped.
        if (!node.make(at))
            continue; // a device node needs root
        const NodeStamp before = NodeStamp::of(at), deviceBefore = NodeStamp::of(device);

        const SettingsSetupResult setup = ensureSettingsFile(at);
        EXPECT_FALSE(setup.created);
        const std::string told = settingsSetupMessage(at, setup);
        // A node with a kind is named in the message; when the kind is empty, the message carries
        // the ELOOP text instead.
        if (*node.kind) {
            EXPECT_EQ(told, "The settings file " + at.string() + " is " + node.kind +
                                ", not a regular file. It was left as it is; the default "
                                "settings are used and will not be kept.");
        } else {
            EXPECT_NE(told.find(std::strerror(ELOOP)), std::string::npos) << told;
        }
        FakeNotifier later;
        IniSettingsStore store(at, later);
        // The store gives the default, and its failed write tells the reason once: "It is" and the
        // kind, or the ELOOP text.
        EXPECT_EQ(store.readSetting("Options", "Volume", "-300"), "-300");
        store.writeSetting("Options", "Volume", "-700");
        ASSERT_EQ(later.messages.size(), 1u);
        const std::string reason =
            *node.kind ? std::string("It is ") + node.kind : std::strerror(ELOOP);
        EXPECT_NE(later.messages[0].find(reason), std::string::npos) << later.messages[0];

        // Equal stamps before and after show the node was neither replaced nor moved.
        EXPECT_EQ(NodeStamp::of(at), before);
        EXPECT_EQ(NodeStamp::of(device), deviceBefore);
    }
}

// A settings file far larger than any real one is damaged, not read whole at every start.
TEST_F(IniSettingsStoreTest, AHugeFileIsSetAsideAsDamaged)
{
    std::string huge = "[Options]\n";
    // The first line, "[Options]\n", is 10 bytes, so the first key is Key10. Lines of about 110
    // bytes are added until the size passes 2^20, which is 1048576 bytes.
    while (huge.size() <= (size_t{1} << 20))
        huge += "Key" + std::to_string(huge.size()) + "=" + std::string(100, 'x') + "\n";
    dir.write("Quorvane/Tamboro.ini", huge);
    IniSettingsStore store(file, notifier);
    // Key10 is in the file, yet the read gives the default, so a file this large is not parsed.
    EXPECT_EQ(store.readSetting("Options", "Key10", "none"), "none");
    const auto result = ensureSettingsFile(file);
    ASSERT_FALSE(result.damagedCopy.empty());
    // The copy keeps every byte of the original.
    EXPECT_EQ(std::filesystem::file_size(result.damagedCopy), huge.size());
    EXPECT_TRUE(result.created);
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment
{
  public:
    // Puts back each saved variable, or unsets it if it was unset before its first set.
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    // A nullptr value unsets the variable.
    void set(const std::string& name, const char* value)
    {
        // Only the first set of a name saves the old value, so several sets in one test still
        // restore what was there before the test.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

  private:
    // Keyed by variable name; an empty optional marks a variable that was unset.
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DefaultSettingsFile, FollowsAnAbsoluteXdgConfigHomeOnly)
{
    struct Case {
        const char* xdg; // nullptr: unset
        const char* expected;
    };
    // Relative values are ignored, as the XDG base directory rules say.
    const Case cases[] = {
        {"/tmp/cfg", "/tmp/cfg/Quorvane/Tamboro.ini"},
        {"/tmp/cfg/", "/tmp/cfg/Quorvane/Tamboro.ini"},
        {nullptr, "/home/someone/.config/Quorvane/Tamboro.ini"},
        {"", "/home/someone/.config/Quorvane/Tamboro.ini"},
        {"cfg", "/home/someone/.config/Quorvane/Tamboro.ini"},
        {"./cfg", "/home/someone/.config/Quorvane/Tamboro.ini"},
        {"~/cfg", "/home/someone/.config/Quorvane/Tamboro.ini"},
    };
    // HOME is pinned so the fallback path is the same wherever the test runs.
    ScopedEnvironment environment;
    environment.set("HOME", "/home/someone");
    for (const Case& c : cases) {
        environment.set("XDG_CONFIG_HOME", c.xdg);
        // lexically_normal removes any doubled separator, so the trailing-slash case compares
        // equal. Unset, empty and relative values all fall back to .config under HOME, and a
        // leading ~ is not expanded.
        EXPECT_EQ(defaultSettingsFile().lexically_normal(), std::filesystem::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DamagedCopyName, CarriesTheLocalTimeReadably)
{
    struct Case {
        int year, month, day, hour, minute, second;
        const char* expected;
    };
    const Case cases[] = {
        {2026, 12, 13, 1, 2, 3, "/c/Tamboro.ini.damaged-2026-12-13T01-02-03"},
        {2025, 1, 1, 0, 0, 0, "/c/Tamboro.ini.damaged-2025-01-01T00-00-00"},
        {1999, 7, 31, 23, 59, 59, "/c/Tamboro.ini.damaged-1999-07-31T23-59-59"},
    };
    for (const Case& c : cases) {
        std::tm local{};
        // std::tm counts years from 1900 and months from 0, so 2026 and 12 go in as 126 and 11.
        // The expected names show the function adds both back and pads each field to two digits.
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        local.tm_hour = c.hour;
        local.tm_min = c.minute;
        local.tm_sec = c.second;
        EXPECT_EQ(damagedCopyName("/c/Tamboro.ini", local), std::filesystem::path(c.expected));
    }
}

} // namespace
