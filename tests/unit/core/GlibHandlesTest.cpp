#include "core/GlibHandles.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The sanitizer's leak check at exit is what fails when a handle lets go of nothing.
TEST(GlibHandles, OutPtrTakesWhatTheCallSets)
{
    GCharsPtr contents;
    GErrorPtr error;
    gsize length = 0;
    EXPECT_FALSE(
        g_file_get_contents("/nonexistent/tamboro", outPtr(contents), &length, outPtr(error)));
    EXPECT_EQ(contents, nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(g_error_matches(error.get(), G_FILE_ERROR, G_FILE_ERROR_NOENT));

    // A handle that already holds something frees it when it takes the new value.
    GStrvPtr words(g_strsplit("a b", " ", -1));
    EXPECT_TRUE(g_shell_parse_argv("one 'two three'", nullptr, outPtr(words), nullptr));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(g_strv_length(words.get()), 2u);
    EXPECT_STREQ(words.get()[1], "two three");

    EXPECT_FALSE(g_shell_parse_argv("'open", nullptr, nullptr, outPtr(error)));
    EXPECT_TRUE(g_error_matches(error.get(), G_SHELL_ERROR, G_SHELL_ERROR_BAD_QUOTING));
}

TEST(GlibHandles, KeyFileAndItsTextsAreOwned)
{
    const GKeyFilePtr keys(g_key_file_new());
    const std::string data = "[Global]\nSplash=0\n";
    ASSERT_TRUE(
        g_key_file_load_from_data(keys.get(), data.data(), data.size(), G_KEY_FILE_NONE, nullptr));
    const GCharsPtr value(g_key_file_get_value(keys.get(), "Global", "Splash", nullptr));
    EXPECT_STREQ(value.get(), "0");
    const GCharsPtr missing(g_key_file_get_value(keys.get(), "Global", "Missing", nullptr));
    EXPECT_EQ(missing, nullptr);
}

} // namespace
