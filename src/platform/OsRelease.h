#pragma once
#include <cstdint>
#include <string>

// The system's name from the text of an os-release file: PRETTY_NAME, else NAME, else empty.
std::string osReleaseName(const std::string& osReleaseText);

// A kernel release such as "6.1.0-13-amd64" as major 6, minor 1, build 0; missing parts are 0.
struct KernelVersion {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t build = 0;
};
KernelVersion parseKernelRelease(const std::string& release);
