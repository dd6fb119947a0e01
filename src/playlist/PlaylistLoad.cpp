#include "playlist/PlaylistLoad.h"

#include "core/FilePaths.h"
#include "core/RegularFile.h"
#include "core/StreamUrl.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistLines.h"
#include "playlist/PlsPlaylist.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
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

// Looks up `lines` on up to `spread.threads` threads, the calling one among them; the result
// of each line lands at its index, so the order is the file's whatever thread took it.
// Gives nothing once a stop is requested; an exception of any thread is thrown here.
std::optional<std::vector<std::optional<std::string>>>
findEntries(const std::vector<TitledLine>& lines, const fs::path& folder,
            const PlaylistScanSpread& spread, const std::stop_token& stop)
{
    std::vector<std::optional<std::string>> found(lines.size());
    const size_t chunk = std::max<size_t>(spread.chunk, 1);
    std::atomic<size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto work = [&] {
        try {
            for (size_t first = next.fetch_add(chunk); first < lines.size();
                 first = next.fetch_add(chunk)) {
                const size_t end = std::min(lines.size(), first + chunk);
                for (size_t i = first; i < end; ++i) {
                    if (stop.stop_requested())
                        return;
                    found[i] = findPlaylistEntry(std::string(lines[i].text), folder);
                }
            }
        } catch (...) {
            const std::scoped_lock lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
            // The others stop at the next chunk.
            next = lines.size();
        }
    };
    {
        const size_t helpers =
            std::min(std::max<size_t>(spread.threads, 1), (lines.size() + chunk - 1) / chunk);
        std::vector<std::jthread> others;
        for (size_t t = 1; t < helpers; ++t)
            others.emplace_back(work);
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
    if (stop.stop_requested())
        return std::nullopt;
    return found;
}

// The entries of the file as titled lines, first to last: a .pls's File<N> with its Title<N>,
// else the lines with their #EXTINF titles. A file that begins with "[playlist]" is a .pls; one
// only named so is read as one when it has File<N> keys (a list saved under that name holds
// lines). `take` returns false to stop. The lines stay valid while `bytes` and `pls` (which a
// .pls's entries are read into) live.
bool forEachEntryLine(const std::string& path, std::string_view bytes, std::vector<PlsEntry>& pls,
                      const std::function<bool(const TitledLine& line)>& take)
{
    if (looksLikePls(bytes) || isPlsFileName(path))
        pls = parsePls(bytes);
    if (pls.empty() && !looksLikePls(bytes))
        return forEachTitledPlaylistLine(bytes, take);
    const std::vector<PlsEntry>& entries = pls;
    return std::all_of(entries.begin(), entries.end(), [&take](const PlsEntry& entry) {
        return take(TitledLine{entry.file, entry.title});
    });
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
                      const std::function<void(PlaylistBatch)>& batch,
                      const std::function<void(const PlaylistScanEnd&)>& finish,
                      PlaylistScanSpread spread)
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

    PlaylistBatch part;
    auto take = [&](std::optional<std::string> found, std::string_view title) {
        if (!found)
            return;
        if (!title.empty() && isStreamUrl(*found))
            part.titles.push_back({*found, std::string(title)});
        part.entries.push_back(std::move(*found));
        // The first entry goes alone: it can start playing while the rest is looked up.
        if (++outcome.found == 1 || part.entries.size() >= batchSize)
            batch(std::exchange(part, {}));
    };
    // The lines after the first entry, looked up a round at a time on several threads: the
    // checks wait on the file system, not the processor.
    std::vector<TitledLine> round;
    const size_t roundSize =
        std::max<size_t>(spread.threads, 1) * std::max<size_t>(spread.chunk, 1);
    auto lookUpRound = [&] {
        auto found = findEntries(round, folder, spread, stop);
        if (!found) {
            round.clear();
            return false;
        }
        for (size_t i = 0; i < found->size(); ++i)
            take(std::move((*found)[i]), round[i].title);
        round.clear();
        return true;
    };

    // Line by line straight from the bytes: the first entry is looked up before the rest of
    // the file is even split into lines.
    std::vector<PlsEntry> pls;
    const bool whole = forEachEntryLine(path, file.bytes, pls, [&](const TitledLine& line) {
        if (stop.stop_requested())
            return false;
        ++outcome.lines;
        if (outcome.found == 0) {
            take(findPlaylistEntry(std::string(line.text), folder), line.title);
            return true;
        }
        round.push_back(line);
        return round.size() < roundSize || lookUpRound();
    });
    if (!whole || (!round.empty() && !lookUpRound()))
        return;
    if (!part.entries.empty())
        batch(std::move(part));
    finish(outcome);
}

PlaylistLoad::PlaylistLoad(Core core, std::string path, std::function<void()> firstEntryIn)
    : core_(core), path_(std::move(path)), firstEntryIn_(std::move(firstEntryIn))
{
}

void PlaylistLoad::add(PlaylistBatch batch)
{
    if (batch.entries.empty())
        return;
    if (replaced_) {
        core_.streamNames.set(std::move(batch.titles));
        core_.playlist.appendAll(std::move(batch.entries));
        return;
    }
    replaced_ = true;
    core_.streamNames.forgetListed();
    core_.streamNames.set(std::move(batch.titles));
    core_.playlist.assign(std::move(batch.entries));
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
