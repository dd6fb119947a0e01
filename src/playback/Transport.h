#pragma once
#include "core/Notifier.h"
#include "core/PlayControl.h"
#include "core/PlayStatus.h"
#include "core/PlayerEngine.h"
#include "core/Playlist.h"
#include "core/RandomSource.h"
#include "core/UnexpectedError.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// The transport: the one way into playback, and the one that publishes the play status. It
// follows the engine's announcements while it lives. All on the UI thread.
//
// After a song ends or fails, an entry whose file vanished is told and skipped like a
// damaged one, until every entry has failed in a row. Gapless playback: whenever a song
// starts, and whenever the playlist, the random option or the current entry change, the
// entry that follows by the rules of the advance is named to the engine ahead (setNext); when
// the engine has it heard, it becomes the current entry. Where nothing can be named, the song
// ends and the advance runs as ever.
class Transport final : public PlayControl
{
  public:
    Transport(Playlist& playlist, PlayStatus& status, RandomSource& random, PlayerEngine& engine,
              Notifier& notifier, UnexpectedErrorSink& errors);
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    void play() override;
    int32_t trackEntry() const override;
    void pause() override;
    // Asks for a stop that the engine's next stopped report consumes; an engine that is
    // stopped already reports none, so then no request is left behind.
    void stop() override;
    void next() override;
    void previous() override;
    void skip(int32_t steps) override;
    using PlayControl::playEntry;
    void playEntry(int32_t n, double startAt) override;
    void restoreEntry(int32_t n, double seconds) override;
    void playThemeSound(const std::string& path) override;
    double resumePosition() override;

    // From now on the engine's announcements reach nothing, and nothing is named to it: at
    // exit, the engine's last stop must move nothing on.
    void detachFromEngine();

    // What the transport keeps, to be read.
    // A stop was asked for and the engine has not reported it yet.
    bool stopPending() const { return stopRequested_; }
    // Files in a row the engine could not play.
    int32_t failuresInARow() const { return failedInARow_; }
    bool themeSoundPlaying() const { return themeSoundPlaying_; }
    // Entries handed to the engine that have not taken over yet.
    bool hasQueued() const { return !handed_.empty(); }
    // The path named to the engine to follow, not taken yet; empty: none.
    std::string offered() const { return offered_ ? offered_->path : std::string(); }

  private:
    // An entry queued in the engine to follow the current song without a gap, with the names
    // of the vanished entries skipped on the way, told once it takes over.
    struct QueuedEntry {
        int32_t index = 0;
        std::string path;
        std::vector<std::string> skipped;
    };

    bool openEntry(int32_t n, double startAt = 0);
    bool step(int32_t direction);
    bool advance();
    std::optional<QueuedEntry> entryToQueue();
    // Names the entry that follows to the engine, or none; on every change that may move it.
    void offerNext();
    // Nothing follows in the engine any more: it ended, failed, stopped or got another file.
    void forgetNext();
    void takeQueued();
    int32_t entryToStart() const;
    void tellMissing(const std::string& name);
    // Entry n could not be played: a file is damaged, a stream says why.
    void tellFailure(int32_t n);

    void onStateChanged(PlayState newState);
    void onFailed();
    void onNextTaken(const std::string& path);
    void onQueuedStarted();

    Playlist& playlist_;
    PlayStatus& status_;
    RandomSource& random_;
    PlayerEngine& engine_;
    Notifier& notifier_;
    UnexpectedErrorSink& errors_;

    // A stop was asked for: the next stopped report is consumed instead of advancing.
    bool stopRequested_ = false;
    // Files in a row the engine could not play; the advance gives up when every entry failed.
    int32_t failedInARow_ = 0;
    // The engine holds the theme sound, not an entry: its errors are no entry's.
    bool themeSoundPlaying_ = false;
    // The entry brought back from the last run waits for Play, which opens it at this many
    // seconds; meanwhile a song that ends (the theme sound) moves nothing on.
    std::optional<double> resumeAt_;
    // The entry the last stop left, by number and path, so that Play starts it again even
    // after the playlist was edited meanwhile.
    int32_t stoppedIndex_ = 0;
    std::string stoppedPath_;
    // An entry plays in the engine (not the theme sound, not stopped): one can follow it.
    bool entryOpen_ = false;
    // Named to the engine to follow, not taken yet.
    std::optional<QueuedEntry> offered_;
    // Taken by the engine, not heard yet, in order; more than one only while short files
    // drain faster than they play.
    std::deque<QueuedEntry> handed_;
    // The transport itself moves the current entry: the playlist's announcement of it must
    // not name a follower for a file that is about to be replaced.
    bool moving_ = false;

    Signal<PlayState, PlayState>::Connection stateChanged_;
    Signal<>::Connection failed_, queuedStarted_, outputLost_;
    Signal<std::string>::Connection nextTaken_, streamTitle_, station_;
    Signal<int32_t, int32_t>::Connection inserted_, removed_, swapped_, currentChanged_;
    Signal<>::Connection replaced_;
    Signal<bool>::Connection randomChanged_;
};
