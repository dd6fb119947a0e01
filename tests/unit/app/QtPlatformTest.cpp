/*
 * Checks choosePlatform, which takes the requested Qt platform and the X display and gives back
 * the platform to use, a notice for the user and whether native Wayland was refused. Each row of
 * the table is one case, traced by its request and its display so a failure names the row.
 */
#include "app/QtPlatform.h"

#include <gtest/gtest.h>

namespace
{

TEST(QtPlatform, NativeWaylandGivesWayToXWaylandAndSaysWhy)
{
    // A row holds the requested platform and display, with nullptr meaning unset, then the
    // platform expected, whether a notice is given and whether the choice is refused.
    const struct {
        const char* requested;
        const char* display;
        std::string platform;
        bool told;
        bool refused;
    } cases[] = {
        {nullptr, ":0", "xcb", false, false},
        {"", ":0", "xcb", false, false},
        {"xcb", ":0", "xcb", false, false},
        {"offscreen", nullptr, "offscreen", false, false}, // the user's choice stands
        {"wayland", ":0", "xcb", true, false},
        {"wayland-egl", ":1", "xcb", true, false},
        {"wayland;xcb", ":0", "xcb", true, false},
        {"xcb;wayland", ":0", "xcb;wayland", false, false},
        {"wayland", nullptr, "xcb", true, true},
        {"wayland", "", "xcb", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.requested ? c.requested : "(unset)") + " on " +
                     (c.display ? c.display : "(none)"));
        const PlatformChoice choice = choosePlatform(c.requested, c.display);
        EXPECT_EQ(choice.platform, c.platform);
        EXPECT_EQ(!choice.notice.empty(), c.told);
        EXPECT_EQ(choice.refused, c.refused);
        // Any notice must name XWayland, whatever else it says.
        if (c.told) {
            EXPECT_NE(choice.notice.find("XWayland"), std::string::npos) << choice.notice;
        }
    }
}

} // namespace
