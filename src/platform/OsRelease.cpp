/*
 * Parses os-release text and kernel release strings without touching the system. The name comes
 * from key=value lines with shell-style unquoting, the version from up to three dot-separated
 * numbers.
 */
#include "platform/OsRelease.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sstream>

namespace
{

// A value as the shell would read it: quotes removed, backslash escapes undone.
std::string unquote(const std::string& raw)
{
    std::string value;
    char quote = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // A quote opens only outside quotes, so the other kind inside is kept: "Debian 'x'" in
        // double quotes gives Debian 'x'.
        if (quote == 0 && (c == '"' || c == '\'')) {
            quote = c;
        } else if (quote != 0 && c == quote) {
            quote = 0;
        } else if (c == '\\' && quote != '\'' && i + 1 < raw.size()) {
            value += raw[++i];
        } else if (quote == 0 && (c == ' ' || c == '\t' || c == '#')) {
            break; // an unquoted value ends at blank space or a comment
        } else {
            value += c;
        }
    }
    return value;
}

int32_t readNumber(const std::string& text, size_t& at)
{
    int64_t n = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        // Clamped at each digit so a long run cannot overflow: "99999999999" gives 2147483647.
        n = std::min<int64_t>(n * 10 + (text[at] - '0'), INT32_MAX);
        ++at;
    }
    return static_cast<int32_t>(n);
}

} // namespace

std::string osReleaseName(const std::string& osReleaseText)
{
    std::string pretty, name;
    std::istringstream in(osReleaseText);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        // The key is everything before the first '=', untrimmed, so " NAME=x" is not NAME; a later
        // line with the same key wins.
        const std::string key = line.substr(0, eq);
        if (key == "PRETTY_NAME")
            pretty = unquote(line.substr(eq + 1));
        else if (key == "NAME")
            name = unquote(line.substr(eq + 1));
    }
    return pretty.empty() ? name : pretty;
}

KernelVersion parseKernelRelease(const std::string& release)
{
    KernelVersion v;
    size_t at = 0;
    v.major = readNumber(release, at);
    if (at < release.size() && release[at] == '.') {
        v.minor = readNumber(release, ++at);
        if (at < release.size() && release[at] == '.')
            v.build = readNumber(release, ++at);
    }
    return v;
}
