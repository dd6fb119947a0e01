/*
 * Compares X11 display names by host and display number: each is parsed, the screen dropped and
 * "unix" read as the local socket.
 */
#include "core/DisplayName.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace
{

struct Display {
    std::string host; // empty for the local socket
    unsigned number = 0;
    bool operator==(const Display&) const = default;
};

// "[host]:number[.screen]", as Xlib reads it.
std::optional<Display> parse(std::string_view name)
{
    // The last colon splits host from number, so colons inside the host stay in it; a name with no
    // colon at all is malformed.
    const auto colon = name.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    Display display;
    display.host = std::string(name.substr(0, colon));
    if (display.host == "unix")
        display.host.clear(); // the local socket, spelt out
    std::string_view rest = name.substr(colon + 1);
    if (const auto dot = rest.find('.'); dot != std::string_view::npos) {
        const std::string_view screen = rest.substr(dot + 1);
        unsigned ignored = 0;
        const auto [end, error] =
            std::from_chars(screen.data(), screen.data() + screen.size(), ignored);
        // The screen must be non-empty digits; ":1." and ":1.x" are malformed, and its value is
        // dropped.
        if (screen.empty() || error != std::errc() || end != screen.data() + screen.size())
            return std::nullopt;
        rest = rest.substr(0, dot);
    }
    const auto [end, error] =
        std::from_chars(rest.data(), rest.data() + rest.size(), display.number);
    if (rest.empty() || error != std::errc() || end != rest.data() + rest.size())
        return std::nullopt;
    return display;
}

} // namespace

bool sameDisplayName(const std::string& a, const std::string& b)
{
    // Equal text matches before parsing, so an empty or malformed name still equals itself.
    if (a == b)
        return true;
    const auto left = parse(a);
    const auto right = parse(b);
    // Both must parse: ":1" and "localhost:1" differ by host, "" against "localhost".
    return left && right && *left == *right;
}
