#include "desktop/TagsAhead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Paths = std::vector<std::string>;

// A reader that answers when the test says so, and notes what it was asked for.
struct Reader {
    Paths asked;
    bool available = true;
    TagsAhead tags{[this](const std::string& path) {
        if (available)
            asked.push_back(path);
        return available;
    }};
    void answer(const std::string& path, const std::string& title)
    {
        TrackTags read;
        read.title = title;
        tags.done(path, read);
    }
};

// The song that follows is read while the one before plays, after it, and is known the
// moment it is heard.
TEST(TagsAhead, TheSongThatFollowsIsKnownWhenItIsHeard)
{
    Reader reader;
    reader.tags.follow("a");
    reader.tags.ahead("b");
    EXPECT_EQ(reader.asked, Paths{"a"}); // one at a time, the song heard first
    reader.answer("a", "A");
    EXPECT_EQ(reader.asked, (Paths{"a", "b"}));
    reader.answer("b", "B");
    // Taken to follow, the song after it is named: the one taken stays known.
    reader.tags.ahead("c");
    reader.answer("c", "C");
    reader.tags.follow("b");
    ASSERT_TRUE(reader.tags.known("b"));
    EXPECT_EQ(reader.tags.known("b")->title, "B");
    EXPECT_EQ(reader.asked, (Paths{"a", "b", "c"}));
    // A song heard before is read anew when it comes again.
    EXPECT_FALSE(reader.tags.known("a"));
    reader.tags.ahead("a");
    EXPECT_EQ(reader.asked, (Paths{"a", "b", "c", "a"}));
}

// A song chosen while one is read ahead waits for that answer, then comes first.
TEST(TagsAhead, TheSongHeardComesBeforeTheOneAhead)
{
    Reader reader;
    reader.tags.follow("a");
    reader.answer("a", "A");
    reader.tags.ahead("b"); // read now
    reader.tags.follow("x");
    reader.tags.ahead("y");
    EXPECT_EQ(reader.asked, (Paths{"a", "b"}));
    reader.answer("b", "B");
    EXPECT_EQ(reader.asked, (Paths{"a", "b", "x"}));
    reader.answer("x", "X");
    EXPECT_EQ(reader.asked, (Paths{"a", "b", "x", "y"}));
}

// Nothing plays, nothing is read; without a reader nothing waits for an answer.
TEST(TagsAhead, ReadsNothingWithoutASongOrAReader)
{
    Reader reader;
    reader.tags.follow("");
    reader.tags.ahead("");
    EXPECT_TRUE(reader.asked.empty());
    reader.available = false;
    reader.tags.follow("a");
    reader.available = true;
    reader.tags.ahead("b"); // asks again: no answer was pending
    EXPECT_EQ(reader.asked, Paths{"a"});
}

} // namespace
