#pragma once
#include "core/Core.h"
#include "playlist/PlaylistFileIo.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a run leaves for the next one: the playlist in the program's own playlist format, and
// the current entry with its position in a small text file beside it.

// The two files of a kept session.
enum class SessionFile {
    Playlist, // the entries, one per CR LF line
    Marks,    // the current entry and where it was
};

// Where the session lies between runs; the files at the edge, fakes in tests.
class SessionStore
{
  public:
    virtual ~SessionStore() = default;
    // The file's bytes, or why there are none (Missing before the first save).
    virtual FileBytes read(SessionFile file) = 0;
    // Replaces both files, each whole, the playlist first. Gives the empty text on success,
    // else the reason.
    virtual std::string write(std::string_view playlist, std::string_view marks) = 0;
    // Renames a file that could not be used out of the way; gives its new name, or the empty
    // text when it stays where it is.
    virtual std::string setAside(SessionFile file) = 0;
    // The file's full path, as the user is told of it.
    virtual std::string path(SessionFile file) const = 0;
    // Why a write would fail, as far as can be told without writing (a folder the user may
    // not write); the empty text when nothing stands in the way.
    virtual std::string writeObstacle() const { return {}; }
};

// The current entry: its number, its path (to tell whether the number still names it) and the
// seconds played of it.
struct SessionMarks {
    int32_t entry = 0;
    double position = 0;
    std::string path;
};

// "Entry=<n>", "Position=<seconds>", "Path=<bytes>", each on a line of its own ending in LF.
std::string formatSessionMarks(const SessionMarks& marks);
// Nothing when Entry or Position is missing or no number, or Position is negative.
std::optional<SessionMarks> parseSessionMarks(std::string_view bytes);

// The folder of the kept session: $XDG_STATE_HOME/tamboro, or ~/.local/state/tamboro when
// that is unset, empty or relative. Empty when neither gives an absolute folder.
std::string sessionFolderFor(const char* xdgStateHome, const char* home);

// What the kept files hold, read and checked against the disk: the slow half of bringing a
// session back, which touches no shared state and so may run on any thread.
struct KeptSession {
    FileBytes playlistFile{}; // how reading session.m3u went (its bytes already taken apart)
    FileBytes marksFile{};    // how reading session.marks went
    bool marksDamaged = false;
    std::vector<std::string> entries{}; // every entry, those whose files are missing too
    std::vector<StreamTitle> titles{};  // the names the playlist gave its streams
    int32_t current = 0;                // the current entry's number among them, 0 for none
    double position = 0;                // where it was left
    bool missing = false;               // some entries' files are gone (streams are no files)
};
KeptSession readKeptSession(SessionStore& store);

// Brings the session back at start and keeps it at exit and while playing.
class Session
{
  public:
    Session(Core& core, SessionStore& store) : core_(core), store_(store) {}

    // The kept playlist and current entry come back without playing, whatever is damaged: the
    // first Play opens that entry where it was left (entry 1 when none is known). Entries
    // whose files are missing stay, and the user is told; a file that cannot be used is set
    // aside, and the start goes on without it. A
    // folder the session cannot be written to is told now, not at the first save.
    void restore() { finishRestore(readKeptSession(store_)); }
    // The quick half of restore, on the UI thread: the playlist and current entry come back,
    // the user is told of what could not be used.
    void finishRestore(KeptSession kept);
    // Writes the playlist, the current entry and its position. The first failure of a run is
    // told to the user, later ones only kept quiet.
    void save();
    // What save writes: the playlist file's bytes and the marks'.
    struct Bytes {
        std::string playlist;
        std::string marks;
    };
    Bytes bytes();
    // The same, the playlist's bytes made later, on any thread, of the entries as they are now.
    struct Later {
        std::function<std::string()> playlist;
        std::string marks;
    };
    Later later();
    // A write that failed elsewhere (on a worker) is told as save tells its own.
    void tellSaveFailure(const std::string& reason);

  private:
    SessionMarks currentMarks();
    // Tells the user that a kept file could not be used and sets it aside.
    void setAside(SessionFile file, const std::string& reason, bool move);
    void setAside(SessionFile file, const FileBytes& read);

    Core& core_;
    SessionStore& store_;
    bool toldSaveFailure_ = false;
};
