#pragma once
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
