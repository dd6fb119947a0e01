#pragma once
#include "app/UnexpectedError.h"

#include <cstdint>
#include <string>

// What the unexpected-error report tells of the system.
struct SystemInfo {
    std::string Name;     // the system's name; may be empty
    int32_t Major = 0;    // version of the system's kernel: major.minor, then the build
    int32_t Minor = 0;
    int32_t Build = 0;
    std::string Country;  // of the user's locale, "unknown" when not known
    std::string Language;
};

// Digits 0-9 and A-F, no prefix, no leading zeros; negatives as 32-bit two's complement.
std::string HexNumber(int32_t value);

// The four-line report of the unexpected-error window, lines joined by "\r\n".
std::string BuildErrorReport(const UnexpectedError& error, const SystemInfo& system);
