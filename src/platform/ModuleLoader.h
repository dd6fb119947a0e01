#pragma once
#include <QFunctionPointer>

// Loads one of the program's own modules, parts it needs only now and then (the sound,
// the help viewer), so their libraries stay out of a program that does not use them. A
// module is looked for where it is installed (relative to the executable), then beside the
// executable, as in the build tree; it stays loaded for the rest of the run.
// Returns its entry point `entry`; throws std::runtime_error naming the places tried.
QFunctionPointer moduleEntry(const char* fileName, const char* entry);
