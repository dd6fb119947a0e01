#include "dialogs/HelpFile.h"

#include "core/FilePaths.h"

#include <algorithm>

std::string HelpFilePath(const std::string& programFolder)
{
    return BuildPath(programFolder, kHelpFileName);
}

std::string HelpTopicPath(const std::string& topic)
{
    std::string path = topic;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path.front() != '/')
        path.insert(path.begin(), '/');
    return path;
}

void ShowHelpTopic(Core& core, HelpViewer& viewer, const std::string& programFolder,
                   const std::string& topic)
{
    ArmHandler(core.errors, [&] {
        const std::string file = HelpFilePath(programFolder);
        if (!FileExists(file))
            core.notifier.Animate(kHelpFileMissingMessage);
        else if (!viewer.DisplayTopic(file, HelpTopicPath(topic)))
            core.notifier.Animate(kHelpFileUnreadableMessage);
    });
}
