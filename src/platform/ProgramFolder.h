#pragma once
#include <string>

// The program folder: the folder of the running executable, where the help file and the
// theme sound lie. Bytes in the system's encoding.
std::string programFolder();
