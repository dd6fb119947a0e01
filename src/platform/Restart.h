#pragma once
#include <QString>

// The program's own executable, to start it anew.
QString ownExecutable();

// Starts a program on its own, with no arguments; the result is not examined.
void startProgramDetached(const QString& program);

// Ends the process at once: no exit handlers, no destructors, no other window's close step.
[[noreturn]] void endProgramAtOnce();
