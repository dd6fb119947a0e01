/*
 * Resolves the help file and topic paths and opens a topic, reporting a missing or unreadable file
 * through the notifier.
 */
#include "dialogs/HelpFile.h"

#include "core/FilePaths.h"

#include <algorithm>

std::string helpFilePath(const std::string& programFolder)
{
    return buildPath(programFolder, kHelpFileName);
}

std::string helpTopicPath(const std::string& topic)
{
    std::string path = topic;
    std::replace(path.begin(), path.end(), '\\', '/');
    // An empty topic gives "/", and "using\a.html" gives "/using/a.html" once the backslash is
    // turned.
    if (path.empty() || path.front() != '/')
        path.insert(path.begin(), '/');
    return path;
}

void showHelpTopic(Core& core, HelpViewer& viewer, const std::string& programFolder,
                   const std::string& topic)
{
    armHandler(core.errors, [&] {
        const std::string file = helpFilePath(programFolder);
        // Existence is checked first so that a missing file gets its own message rather than the
        // unreadable one.
        if (!fileExists(file))
            core.notifier.notify(kHelpFileMissingMessage);
        else if (!viewer.displayTopic(file, helpTopicPath(topic)))
            core.notifier.notify(kHelpFileUnreadableMessage);
    });
}
