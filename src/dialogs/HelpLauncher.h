#pragma once
#include "core/Core.h"
#include "platform/ProgramFolder.h"

#include <string>

class QWidget;

// Opens a topic of the help file in the program folder ("/index.html",
// "\using\windows\hotkeys window.html"; "\" is read as "/") in a help window that belongs
// to `owner`; an open help window of that owner shows the topic instead. A missing or
// unreadable help file is told through the notification. Arms a handler.
void showHelp(Core& core, QWidget* owner, const std::string& topic,
              const std::string& folder = programFolder());

// Hands a text to the desktop: web addresses to the browser, "mailto:" addresses to the
// mail program, anything else as a local file to the program the desktop chooses. The
// outcome is not examined. Arms no handler.
void openDocument(const std::string& text);
