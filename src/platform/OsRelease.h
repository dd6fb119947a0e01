#pragma once
#include <cstdint>
#include <string>

// The system's name from the text of an os-release file: PRETTY_NAME, else NAME, else empty.
std::string OsReleaseName(const std::string& osReleaseText);

// A kernel release such as "6.1.0-13-amd64" as major 6, minor 1, build 0; missing parts are 0.
struct KernelVersion {
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Build = 0;
};
KernelVersion ParseKernelRelease(const std::string& release);
