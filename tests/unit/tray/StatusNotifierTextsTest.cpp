/*
 * Checks two text conversions. Menu captions, where "&" marks the access letter and "&&" stands
 * for a literal ampersand, become labels with "_" before that letter and with literal underscores
 * doubled. The tooltip puts the escaped song name on a line above the play state.
 */
#include "tray/StatusNotifierTexts.h"

#include <gtest/gtest.h>

namespace
{

TEST(StatusNotifierTextsTest, MenuLabelsMarkTheAccessLetterAsPanelsDo)
{
    // Only the first marked letter is kept, as in "&A and &B", and a lone trailing "&" stays as it
    // is.
    const struct {
        const char* caption;
        const char* label;
    } cases[] = {
        {"&Next Song", "_Next Song"},
        {"Pre&vious Song", "Pre_vious Song"},
        {"Sort", "Sort"},
        {"my_song.mp3", "my__song.mp3"},
        {"Rock && Roll", "Rock & Roll"},
        {"&A and &B", "_A and B"},
        {"&_x", "___x"},
        {"trailing &", "trailing &"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportedMenuLabel(c.caption), c.label) << c.caption;
}

TEST(StatusNotifierTextsTest, ToolTipNamesTheSongAndTheStateEscaped)
{
    EXPECT_EQ(trayToolTipText("one.mp3", PlayState::Playing), "one.mp3\nPlaying");
    EXPECT_EQ(trayToolTipText("one.mp3", PlayState::Paused), "one.mp3\nPaused");
    EXPECT_EQ(trayToolTipText("a <b> & c", PlayState::Stopped), "a &lt;b&gt; &amp; c\nStopped");
    // With an empty name only the state's word is given, without a newline; no state reads as
    // Stopped.
    EXPECT_EQ(trayToolTipText("", std::nullopt), "Stopped");
    EXPECT_EQ(trayToolTipText("", PlayState::Playing), "Playing");
}

} // namespace
