/*
 * Checks two small helpers. playThemeSound plays the theme file from a folder only when that file
 * is there. kindOfDocument picks from a text's scheme how it is opened.
 */
#include "dialogs/ThemeSound.h"
#include "dialogs/DocumentKind.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace
{

struct ThemeSoundTest : testing::Test {
    FakeCore fake;
    TempDir folder;
};

TEST_F(ThemeSoundTest, PresentThemeGoesIntoTheEngine)
{
    folder.write("Tamboro.mp3", "ID3");
    // The folder is given with a trailing slash, yet the engine gets a single slash before the
    // file name.
    EXPECT_TRUE(playThemeSound(fake.core, folder.path().string() + "/"));
    EXPECT_EQ(fake.engine.calls,
              std::vector<std::string>{"File:" + folder.path().string() + "/Tamboro.mp3"});
    EXPECT_TRUE(fake.transport.themeSoundPlaying());
}

TEST_F(ThemeSoundTest, WithoutThemeTheEngineIsLeftAlone)
{
    std::filesystem::create_directories(folder / "Tamboro.mp3"); // a folder is no sound
    // The engine is playing, so any stray call would show; neither a folder in the file's place
    // nor a missing folder reaches it.
    fake.engine.state = PlayState::Playing;
    EXPECT_FALSE(playThemeSound(fake.core, folder.path().string()));
    EXPECT_FALSE(playThemeSound(fake.core, (folder / "missing").string()));
    EXPECT_TRUE(fake.engine.calls.empty());
    EXPECT_FALSE(fake.transport.themeSoundPlaying());
}

struct KindCase {
    const char* text;
    DocumentKind kind;
};

TEST(DocumentKindTest, SchemeDecidesHowATextIsOpened)
{
    // Schemes match regardless of case. A bare scheme, a name that only starts like one, another
    // scheme and the empty text all open as a local file.
    const KindCase cases[] = {
        {"https://tamboro.quorvane.example", DocumentKind::WebAddress},
        {"HTTP://Example.org/a", DocumentKind::WebAddress},
        {"mailto:support@quorvane.example", DocumentKind::MailAddress},
        {"MailTo:someone@example.org", DocumentKind::MailAddress},
        {"/usr/lib/tamboro/tamboro", DocumentKind::LocalFile},
        {"notes/read me.txt", DocumentKind::LocalFile},
        {"https:", DocumentKind::LocalFile},
        {"httpsfoo", DocumentKind::LocalFile},
        {"ftp://example.org/file", DocumentKind::LocalFile},
        {"", DocumentKind::LocalFile},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kindOfDocument(c.text), c.kind) << c.text;
}

} // namespace
