/*
 * Tells a network stream entry from a file path by its scheme, compared without regard to case. It
 * then checks that a host follows the scheme and that no control character appears anywhere.
 */
#include "core/StreamUrl.h"

#include <algorithm>

namespace
{

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

} // namespace

bool isStreamUrl(std::string_view text)
{
    std::string_view rest;
    if (startsWithNoCase(text, "http://"))
        rest = text.substr(7);
    else if (startsWithNoCase(text, "https://"))
        rest = text.substr(8);
    else
        return false;
    // A host must follow: "http:///x" and "http://" name none.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
        return false;
    // The whole text is scanned, scheme included, so a line end or DEL anywhere refuses it.
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}
