#include "platform/OsRelease.h"
#include "platform/SystemInfoReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

TEST(OsReleaseTest, TakesThePrettyNameElseTheName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Fedora Linux 39 (Workstation Edition)'\n", "Fedora Linux 39 (Workstation Edition)"},
        {"NAME=Arch\n# a comment\nID=arch\n", "Arch"},
        {"NAME=\"Linux\"\nPRETTY_NAME=\"\"\n", "Linux"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ there\"\n", "Say \"hi\" \\ there"},
        {"PRETTY_NAME=Plain # trailing comment\n", "Plain"},
        {"", ""},
        {"garbage without equals\n=\n", ""},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(osReleaseName(text), name) << text;
}

TEST(OsReleaseTest, ReadsTheKernelReleaseAsVersionAndBuild)
{
    struct Case {
        const char* release;
        int32_t major, minor, build;
    };
    const Case cases[] = {
        {"6.1.0-13-amd64", 6, 1, 0},  {"6.18.44-fc-v1607", 6, 18, 44}, {"5.15", 5, 15, 0},
        {"4", 4, 0, 0},               {"", 0, 0, 0},                    {"weird", 0, 0, 0},
        {"99999999999.1.2", INT32_MAX, 1, 2},
    };
    for (const Case& c : cases) {
        const KernelVersion v = parseKernelRelease(c.release);
        EXPECT_EQ(v.major, c.major) << c.release;
        EXPECT_EQ(v.minor, c.minor) << c.release;
        EXPECT_EQ(v.build, c.build) << c.release;
    }
}

TEST(LocaleNamesTest, NamesCountryAndLanguageOrUnknown)
{
    struct Case {
        QLocale locale;
        const char* country;
        const char* language;
    };
    const Case cases[] = {
        {QLocale(QStringLiteral("de_DE")), "Germany", "German"},
        {QLocale(QStringLiteral("pt_BR")), "Brazil", "Portuguese"},
        {QLocale::c(), "unknown", "unknown"},
    };
    for (const Case& c : cases) {
        const LocaleNames names = namesOfLocale(c.locale);
        EXPECT_EQ(names.country, c.country) << c.locale.name().toStdString();
        EXPECT_EQ(names.language, c.language) << c.locale.name().toStdString();
    }
}

TEST(SystemInfoTest, NamesThisSystemFromItsOsReleaseAndKernel)
{
    std::ifstream in("/etc/os-release");
    if (!in)
        in.open("/usr/lib/os-release");
    ASSERT_TRUE(in) << "this machine has no os-release";
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const SystemInfo info = readSystemInfo();
    EXPECT_EQ(info.name, osReleaseName(text));
    EXPECT_GT(info.major, 0);
    EXPECT_FALSE(info.country.empty());
    EXPECT_FALSE(info.language.empty());
}

} // namespace
