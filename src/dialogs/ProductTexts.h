#pragma once

#include "core/Version.h"

// Texts that present the program in the splash and About windows.
inline constexpr const char* kProductName = "Tamboro";
inline constexpr const char* kOwnershipNotice = "\u00A9 2026 Quorvane";
inline constexpr const char* kAboutSmallPrint =
    "How to use Tamboro is told in its help file, Tamboro.qch; how to install and run it, in "
    "the read-me file README.md; the terms under which you may use and pass it on, in the "
    "licence file. All three lie in the program folder.";
