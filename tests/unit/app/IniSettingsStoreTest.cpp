#include "app/IniSettingsStore.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace
{

class IniSettingsStoreTest : public testing::Test
{
  protected:
    TempDir dir;
    std::filesystem::path file = dir / "Quorvane/Tamboro.ini";
};

TEST_F(IniSettingsStoreTest, MissingFileReadsDefaultsAndDropsWrites)
{
    IniSettingsStore store(file);
    EXPECT_EQ(store.readSetting("Options", "Playlist Random", "0"), "0");
    store.writeSetting("Options", "Playlist Random", "-1");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(IniSettingsStoreTest, FirstRunCreatesEverySectionEmpty)
{
    const auto result = ensureSettingsFile(file);
    EXPECT_TRUE(result.created);
    const std::string text = TempDir::read(file);
    for (const auto& section : settingsSections())
        EXPECT_NE(text.find("[" + section + "]"), std::string::npos) << section;
    EXPECT_EQ(text.find('='), std::string::npos) << text;

    // A second start leaves the file alone.
    IniSettingsStore(file).writeSetting("Global", "Splash", "0");
    EXPECT_FALSE(ensureSettingsFile(file).created);
    EXPECT_EQ(IniSettingsStore(file).readSetting("Global", "Splash", "1"), "0");
}

TEST_F(IniSettingsStoreTest, ReadsAndWritesByTheStoreRules)
{
    dir.write("Quorvane/Tamboro.ini", "[Global]\n"
                                      "Splash=\n"
                                      "[Hotkeys]\n"
                                      "Enabled=0\n"
                                      "[Hotkeys\\Play]\n"
                                      "Key=77\n");
    IniSettingsStore store(file);
    // An empty stored value is a value, not a missing one.
    EXPECT_EQ(store.readSetting("Global", "Splash", "1"), "");
    EXPECT_EQ(store.readSetting("Global", "Missing", "dflt"), "dflt");
    EXPECT_EQ(store.readSetting("Options", "Volume", "-300"), "-300");
    // "Hotkeys\Play" is its own section, distinct from "Hotkeys".
    EXPECT_EQ(store.readSetting("Hotkeys\\Play", "Key", "80"), "77");
    EXPECT_EQ(store.readSetting("Hotkeys", "Key", "80"), "80");
    EXPECT_EQ(store.readSetting("Hotkeys\\Play", "Enabled", "1"), "1");

    store.writeSetting("Hotkeys", "Enabled", "-1");
    EXPECT_EQ(store.readSetting("Hotkeys", "Enabled", "1"), "-1");
    // A write into a missing section changes nothing in the file.
    const std::string before = TempDir::read(file);
    store.writeSetting("Options", "Playlist Random", "-1");
    EXPECT_EQ(TempDir::read(file), before);
    EXPECT_EQ(store.readSetting("Options", "Playlist Random", "0"), "0");
}

TEST_F(IniSettingsStoreTest, NothingIsCached)
{
    ensureSettingsFile(file);
    IniSettingsStore store(file);
    store.writeSetting("Window", "Window Left", "1440");
    dir.write("Quorvane/Tamboro.ini", "[Window]\nWindow Left=2880\n");
    EXPECT_EQ(store.readSetting("Window", "Window Left", "0"), "2880");
}

TEST_F(IniSettingsStoreTest, KeepsBytesThatAreNotUtf8AndCommentsOfTheUser)
{
    dir.write("Quorvane/Tamboro.ini", "# mine\n[Global]\nName=caf\xe9\n");
    IniSettingsStore store(file);
    EXPECT_EQ(store.readSetting("Global", "Name", ""), "caf\xe9");
    store.writeSetting("Global", "Splash", "0");
    EXPECT_NE(TempDir::read(file).find("# mine"), std::string::npos);
    EXPECT_EQ(store.readSetting("Global", "Name", ""), "caf\xe9");
}

TEST_F(IniSettingsStoreTest, DamagedFileIsMovedAsideAndReplaced)
{
    const std::string garbage = "this is [not an ini file\n\x01\x02";
    dir.write("Quorvane/Tamboro.ini", garbage);
    IniSettingsStore store(file);
    EXPECT_EQ(store.readSetting("Global", "Splash", "1"), "1");

    const auto result = ensureSettingsFile(file);
    ASSERT_FALSE(result.damagedCopy.empty());
    EXPECT_EQ(TempDir::read(result.damagedCopy), garbage);
    EXPECT_TRUE(result.created);
    store.writeSetting("Global", "Splash", "0");
    EXPECT_EQ(store.readSetting("Global", "Splash", "1"), "0");
}

TEST_F(IniSettingsStoreTest, WriteReplacesTheFileWhole)
{
    ensureSettingsFile(file);
    IniSettingsStore store(file);
    struct stat before {
    };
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
    EXPECT_EQ(files, 1);
}

TEST(DefaultSettingsFile, FollowsXdgConfigHome)
{
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const std::optional<std::string> savedXdg =
        oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(defaultSettingsFile(), std::filesystem::path("/tmp/cfg/Quorvane/Tamboro.ini"));
    setenv("XDG_CONFIG_HOME", "", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(defaultSettingsFile(),
              std::filesystem::path("/home/someone/.config/Quorvane/Tamboro.ini"));
    setenv("HOME", savedHome.c_str(), 1);
    if (savedXdg)
        setenv("XDG_CONFIG_HOME", savedXdg->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
