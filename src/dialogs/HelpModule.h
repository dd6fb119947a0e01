#pragma once
#include "dialogs/HelpFile.h"

#include <memory>

class QWidget;

// What the help module (libtamboro-help.so) makes: the help window and its viewer, which need
// Qt Help and its database libraries. The program loads it when help first opens.
struct HelpModule {
    // Opens topics in help windows that belong to `owner`.
    std::unique_ptr<HelpViewer> (*makeViewer)(QWidget* owner);
};

extern "C" const HelpModule* tamboroHelpModule();
inline constexpr const char* kHelpModuleEntry = "tamboroHelpModule";
inline constexpr const char* kHelpModuleFile = "libtamboro-help.so";
