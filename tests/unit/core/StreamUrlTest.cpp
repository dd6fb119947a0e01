#include "core/StreamUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{

TEST(IsStreamUrl, HttpAndHttpsWithAHostInAnyCase)
{
    using namespace std::string_literals;
    const std::pair<std::string, bool> cases[] = {
        {"http://radio.example.org/live.mp3", true},
        {"https://radio.example.org:8443/live", true},
        {"HTTP://Radio.Example.org/Live", true},
        {"hTtPs://x", true},
        {"http://127.0.0.1:8000", true},
        {"http://[::1]:8000/a", true},
        {"http://example.org/a b.mp3", true}, // written by hand, kept as written
        {"http://user@example.org/", true},
        {"http://", false},
        {"https://", false},
        {"http:///path", false},
        {"http://?q", false},
        {"http:/example.org/a", false},
        {"http:example.org", false},
        {"httpx://example.org", false},
        {"ftp://example.org/a.mp3", false},
        {"file:///music/a.mp3", false},
        {"rtsp://example.org/a", false},
        {" http://example.org", false},
        {"/music/http://a.mp3", false},
        {"http", false},
        {"", false},
        {"http://example.org/a\r\nb", false},
        {"http://example.org/\x7f", false},
        {"http://example.org/a\0b"s, false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(isStreamUrl(text), expected) << text;
}

} // namespace
