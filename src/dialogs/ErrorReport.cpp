/*
 * Formats an unexpected error, and the system it ran on, as the text of the error window's report.
 */
#include "dialogs/ErrorReport.h"

#include <algorithm>
#include <cstdio>

std::string hexNumber(int32_t value)
{
    char text[16];
    // The cast to unsigned makes a negative code print as its 32-bit pattern: -1 gives FFFFFFFF
    // and 255 gives FF. The 16 bytes hold the eight digits and the terminator.
    std::snprintf(text, sizeof text, "%X", static_cast<uint32_t>(value));
    return text;
}

namespace
{

// ASCII letters only: the bytes of other characters pass unchanged, so a multi-byte text
// is never broken.
std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

} // namespace

std::string buildErrorReport(const UnexpectedError& error, const SystemInfo& system)
{
    const std::string line2 = "Running " + system.name + " (" + std::to_string(system.major) + "." +
                              std::to_string(system.minor) + ", " + std::to_string(system.build) +
                              ")";
    const std::string line1 = error.source + " caused error " + hexNumber(error.number) + " (" +
                              lowerCase(error.description) + "). Last DLL error was " +
                              hexNumber(error.systemError) + ".";
    // Joins the two built lines with the location and language lines; the second line reads like
    // "Running X (5.1, 2600)".
    return line1 + "\r\n" + line2 + "\r\nLocation: " + system.country +
           "\r\nLanguage: " + system.language;
}
