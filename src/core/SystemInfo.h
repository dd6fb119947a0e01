#pragma once
#include <cstdint>
#include <string>

// What the unexpected-error report tells of the system.
struct SystemInfo {
    std::string name;  // the system's name; may be empty
    int32_t major = 0; // version of the system's kernel: major.minor, then the build
    int32_t minor = 0;
    int32_t build = 0;
    std::string country; // of the user's locale, "unknown" when not known
    std::string language;
};
