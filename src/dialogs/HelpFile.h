#pragma once
#include "core/Core.h"

#include <string>

// The compiled help file, in the program folder.
inline constexpr const char* kHelpFileName = "Tamboro.qch";
inline constexpr const char* kHelpFileMissingMessage =
    "The Tamboro help file (Tamboro.qch), could not be located.";
// The file is there but the help system cannot read it (damaged, or not a help file).
inline constexpr const char* kHelpFileUnreadableMessage =
    "The Tamboro help file (Tamboro.qch) could not be read. It may be damaged.";

// The help file's path: the program folder and the file's name joined by buildPath.
std::string helpFilePath(const std::string& programFolder);

// A topic as the help system takes it: "\" read as "/", and always from the file's root
// ("\using\a.html" and "using/a.html" both give "/using/a.html").
std::string helpTopicPath(const std::string& topic);

// Shows the help system's window; the edge behind showHelp.
class HelpViewer
{
  public:
    virtual ~HelpViewer() = default;
    // Opens `topicPath` of the help file; false when the file cannot be read as help.
    virtual bool displayTopic(const std::string& helpFile, const std::string& topicPath) = 0;
};

// Opens a topic of the help file, or tells the user through the notification that the file
// is missing or unreadable. Arms a handler: a failure inside goes to core.errors.
void showHelpTopic(Core& core, HelpViewer& viewer, const std::string& programFolder,
                   const std::string& topic);
