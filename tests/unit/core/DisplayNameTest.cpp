/*
 * Checks sameDisplayName on X display strings. Host and display number count; the screen number
 * and the spelling of the number do not. An empty name matches only another empty one.
 */
#include "core/DisplayName.h"

#include <gtest/gtest.h>

namespace
{

TEST(SameDisplayName, ComparesHostAndNumberNotTheSpelling)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {":1", ":1", true},
        {":1", ":1.0", true},
        {":1.0", ":1.1", true}, // another screen of the same display
        {":1", "unix:1", true},
        {":1", ":01", true},
        {":1", ":2", false},
        {":1", "localhost:1", false}, // over TCP: not the local socket
        {"otherhost:1", "otherhost:1.0", true},
        {"otherhost:1", "elsewhere:1", false},
        {":1", "", false},
        {"", "", true},
        {":1", ":1.", false},
        {":1", ":x", false},
        {"garbage", "garbage", true},
        {"garbage", ":1", false},
    };
    // Each pair is tried both ways round, so the answer must not depend on argument order.
    for (const Case& c : cases) {
        EXPECT_EQ(sameDisplayName(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(sameDisplayName(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

} // namespace
