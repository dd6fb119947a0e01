#include "dialogs/ErrorReport.h"

#include <algorithm>
#include <cstdio>

std::string HexNumber(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<uint32_t>(value));
    return text;
}

namespace {

// ASCII letters only: the bytes of other characters pass unchanged, so a multi-byte text
// is never broken.
std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

} // namespace

std::string BuildErrorReport(const UnexpectedError& error, const SystemInfo& system)
{
    const std::string line2 = "Running " + system.Name + " (" + std::to_string(system.Major) +
                              "." + std::to_string(system.Minor) + ", " +
                              std::to_string(system.Build) + ")";
    const std::string line1 = error.Source + " caused error " + HexNumber(error.Number) + " (" +
                              LowerCase(error.Description) + "). Last DLL error was " +
                              HexNumber(error.LastDllError) + ".";
    return line1 + "\r\n" + line2 + "\r\nLocation: " + system.Country +
           "\r\nLanguage: " + system.Language;
}
