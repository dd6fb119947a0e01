#include "app/IniSettingsStore.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace {

class IniSettingsStoreTest : public testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir / "Quorvane/Tamboro.ini";
};

TEST_F(IniSettingsStoreTest, MissingFileReadsDefaultsAndDropsWrites)
{
    IniSettingsStore store(file);
    EXPECT_EQ(store.ReadSetting("Options", "Playlist Random", "0"), "0");
    store.WriteSetting("Options", "Playlist Random", "-1");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(IniSettingsStoreTest, FirstRunCreatesEverySectionEmpty)
{
    const auto result = EnsureSettingsFile(file);
    EXPECT_TRUE(result.created);
    const std::string text = TempDir::Read(file);
    for (const auto& section : SettingsSections())
        EXPECT_NE(text.find("[" + section + "]"), std::string::npos) << section;
    EXPECT_EQ(text.find('='), std::string::npos) << text;

    // A second start leaves the file alone.
    IniSettingsStore(file).WriteSetting("Global", "Splash", "0");
    EXPECT_FALSE(EnsureSettingsFile(file).created);
    EXPECT_EQ(IniSettingsStore(file).ReadSetting("Global", "Splash", "1"), "0");
}

TEST_F(IniSettingsStoreTest, ReadsAndWritesByTheStoreRules)
{
    dir.Write("Quorvane/Tamboro.ini", "[Global]\n"
                                      "Splash=\n"
                                      "[Hotkeys]\n"
                                      "Enabled=0\n"
                                      "[Hotkeys\\Play]\n"
                                      "Key=77\n");
    IniSettingsStore store(file);
    // An empty stored value is a value, not a missing one.
    EXPECT_EQ(store.ReadSetting("Global", "Splash", "1"), "");
    EXPECT_EQ(store.ReadSetting("Global", "Missing", "dflt"), "dflt");
    EXPECT_EQ(store.ReadSetting("Options", "Volume", "-300"), "-300");
    // "Hotkeys\Play" is its own section, distinct from "Hotkeys".
    EXPECT_EQ(store.ReadSetting("Hotkeys\\Play", "Key", "80"), "77");
    EXPECT_EQ(store.ReadSetting("Hotkeys", "Key", "80"), "80");
    EXPECT_EQ(store.ReadSetting("Hotkeys\\Play", "Enabled", "1"), "1");

    store.WriteSetting("Hotkeys", "Enabled", "-1");
    EXPECT_EQ(store.ReadSetting("Hotkeys", "Enabled", "1"), "-1");
    // A write into a missing section changes nothing in the file.
    const std::string before = TempDir::Read(file);
    store.WriteSetting("Options", "Playlist Random", "-1");
    EXPECT_EQ(TempDir::Read(file), before);
    EXPECT_EQ(store.ReadSetting("Options", "Playlist Random", "0"), "0");
}

TEST_F(IniSettingsStoreTest, NothingIsCached)
{
    EnsureSettingsFile(file);
    IniSettingsStore store(file);
    store.WriteSetting("Window", "Window Left", "1440");
    dir.Write("Quorvane/Tamboro.ini", "[Window]\nWindow Left=2880\n");
    EXPECT_EQ(store.ReadSetting("Window", "Window Left", "0"), "2880");
}

TEST_F(IniSettingsStoreTest, KeepsBytesThatAreNotUtf8AndCommentsOfTheUser)
{
    dir.Write("Quorvane/Tamboro.ini", "# mine\n[Global]\nName=caf\xe9\n");
    IniSettingsStore store(file);
    EXPECT_EQ(store.ReadSetting("Global", "Name", ""), "caf\xe9");
    store.WriteSetting("Global", "Splash", "0");
    EXPECT_NE(TempDir::Read(file).find("# mine"), std::string::npos);
    EXPECT_EQ(store.ReadSetting("Global", "Name", ""), "caf\xe9");
}

TEST_F(IniSettingsStoreTest, DamagedFileIsMovedAsideAndReplaced)
{
    const std::string garbage = "this is [not an ini file\n\x01\x02";
    dir.Write("Quorvane/Tamboro.ini", garbage);
    IniSettingsStore store(file);
    EXPECT_EQ(store.ReadSetting("Global", "Splash", "1"), "1");

    const auto result = EnsureSettingsFile(file);
    ASSERT_FALSE(result.damagedCopy.empty());
    EXPECT_EQ(TempDir::Read(result.damagedCopy), garbage);
    EXPECT_TRUE(result.created);
    store.WriteSetting("Global", "Splash", "0");
    EXPECT_EQ(store.ReadSetting("Global", "Splash", "1"), "0");
}

TEST_F(IniSettingsStoreTest, WriteReplacesTheFileWhole)
{
    EnsureSettingsFile(file);
    IniSettingsStore store(file);
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    store.WriteSetting("Options", "Volume", "-600");
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // A new inode: the old file was never written in place, so a crash mid-write
    // leaves either the old or the new file, never half of one.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(store.ReadSetting("Options", "Volume", "0"), "-600");
    // No temporary files are left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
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
    EXPECT_EQ(DefaultSettingsFile(), std::filesystem::path("/tmp/cfg/Quorvane/Tamboro.ini"));
    setenv("XDG_CONFIG_HOME", "", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(DefaultSettingsFile(),
              std::filesystem::path("/home/someone/.config/Quorvane/Tamboro.ini"));
    setenv("HOME", savedHome.c_str(), 1);
    if (savedXdg)
        setenv("XDG_CONFIG_HOME", savedXdg->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
