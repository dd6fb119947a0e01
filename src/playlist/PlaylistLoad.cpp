#include "playlist/PlaylistLoad.h"

#include "core/FilePaths.h"
#include "core/RegularFile.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistLines.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

std::string readFailureMessage(const PlaylistScanEnd& outcome, const std::string& name)
{
    const std::string start = "Could not read the playlist " + name;
    switch (outcome.status) {
    case ReadStatus::Missing:
        return start + " because it could not be found!";
    case ReadStatus::NotAFile:
        return start + " because it is " + outcome.kind + ", not a regular file.";
    case ReadStatus::OpenFailed:
        return start + " because it could not be opened.";
    case ReadStatus::ReadFailed:
        return start + " because it could not be read.";
    case ReadStatus::NotText:
        return start + " because it is not a text file.";
    case ReadStatus::TooLarge:
        return start + " because it is too large.";
    case ReadStatus::Ok:
        break;
    }
    return start + ".";
}

} // namespace

std::string playlistOpenProblem(const std::string& path)
{
    PlaylistScanEnd outcome;
    struct stat node {
    };
    if (::stat(path.c_str(), &node) != 0) {
        outcome.status =
            errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::OpenFailed;
    } else if (!S_ISREG(node.st_mode)) {
        outcome.status = ReadStatus::NotAFile;
        outcome.kind = nodeKindName(node.st_mode);
    } else if (::access(path.c_str(), R_OK) != 0) {
        outcome.status = ReadStatus::OpenFailed;
    } else if (node.st_size == 0) {
        return "The playlist " + displayName(fileNameOf(path)) +
               " lists no files. The playlist has not been changed.";
    } else {
        return {};
    }
    return readFailureMessage(outcome, displayName(fileNameOf(path)));
}

void scanPlaylistFile(const std::string& path, size_t batchSize, const std::stop_token& stop,
                      const std::function<void(std::vector<std::string>)>& batch,
                      const std::function<void(const PlaylistScanEnd&)>& finish)
{
    PlaylistScanEnd outcome;
    FileBytes file = readRegularFile(path, kMaxPlaylistBytes);
    if (stop.stop_requested())
        return;
    if (file.status != ReadStatus::Ok) {
        outcome.status = file.status;
        outcome.kind = std::move(file.kind);
        finish(outcome);
        return;
    }
    std::error_code ec;
    fs::path folder = fs::absolute(path, ec).parent_path();
    if (ec)
        folder = fs::path(path).parent_path();

    // Line by line straight from the bytes: the first entry is looked up before the rest of
    // the file is even split into lines.
    std::vector<std::string> part;
    const bool whole = forEachPlaylistLine(file.bytes, [&](std::string_view line) {
        if (stop.stop_requested())
            return false;
        ++outcome.lines;
        auto found = findPlaylistEntry(std::string(line), folder);
        if (!found)
            return true;
        part.push_back(std::move(*found));
        // The first entry goes alone: it can start playing while the rest is looked up.
        if (++outcome.found == 1 || part.size() >= batchSize)
            batch(std::exchange(part, {}));
        return true;
    });
    if (!whole)
        return;
    if (!part.empty())
        batch(std::move(part));
    finish(outcome);
}

PlaylistLoad::PlaylistLoad(Core core, std::string path, std::function<void()> firstEntryIn)
    : core_(core), path_(std::move(path)), firstEntryIn_(std::move(firstEntryIn))
{
}

void PlaylistLoad::add(std::vector<std::string> entries)
{
    if (entries.empty())
        return;
    if (replaced_) {
        core_.playlist.appendAll(std::move(entries));
        return;
    }
    replaced_ = true;
    core_.playlist.assign(std::move(entries));
    if (firstEntryIn_)
        firstEntryIn_();
}

void PlaylistLoad::finish(const PlaylistScanEnd& outcome)
{
    const std::string name = displayName(fileNameOf(path_));
    if (outcome.status != ReadStatus::Ok) {
        // The playlist that plays stays: a typo in a name must not cost the user their list.
        core_.notifier.notify(readFailureMessage(outcome, name));
        return;
    }
    // Nothing to play would only cost the user the playlist they had.
    if (outcome.lines == 0) {
        core_.notifier.notify("The playlist " + name +
                              " lists no files. The playlist has not been changed.");
    } else if (outcome.found == 0) {
        core_.notifier.notify("None of the files in " + name +
                              " could be found. The playlist has not been changed.");
    } else if (outcome.found < outcome.lines) {
        core_.notifier.notify("One or more of the files in " + name +
                              " could not be found. The file(s) have not been added to the "
                              "playlist.");
    }
}
