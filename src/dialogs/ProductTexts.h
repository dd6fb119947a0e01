#pragma once

#include "core/Version.h"

// Texts that present the program in the splash and About windows.
inline constexpr const char* kProductName = "Tamboro";
inline constexpr const char* kOwnershipNotice = "\u00A9 2026 Quorvane";
// %1: the folder of the read-me and the licence as installed (documentFolder()); %2: the
// folder of the help file (programFolder()).
inline constexpr const char* kAboutSmallPrint =
    "How to use Tamboro is told in its help (tray menu, Help, Contents), the file "
    "%2/Tamboro.qch; how to install and run it, in the read-me file %1/README.md; the terms "
    "under which you may use and pass it on (the MIT licence), in the licence file %1/LICENSE.";
