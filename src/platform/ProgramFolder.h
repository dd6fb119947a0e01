#pragma once
#include <string>

// The program folder, where the help file and the theme sound lie: <prefix>/share/tamboro
// when installed (the executable in <prefix>/bin), the executable's own folder in a build
// tree. Bytes in the system's encoding.
std::string programFolder();

// Where the read-me and the licence lie: <prefix>/share/doc/tamboro when installed, the
// executable's own folder in a build tree.
std::string documentFolder();

// The folder `fromExecutable` (relative to the executable's folder) when it exists, else the
// executable's folder itself.
std::string installedFolderOr(const std::string& executableFolder,
                              const std::string& fromExecutable);
