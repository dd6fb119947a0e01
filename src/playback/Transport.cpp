#include "playback/Transport.h"

#include "core/FilePaths.h"
#include "core/StreamUrl.h"

#include <fstream>
#include <utility>

namespace
{

// Entry n's number now: the same when it still holds the path, else the first entry with
// that path (the playlist was edited meanwhile), else n.
int32_t findAgain(const Playlist& s, int32_t n, const std::string& path)
{
    if (s.isEntry(n) && s.entry(n) == path)
        return n;
    const int32_t found = s.find(path);
    return found == 0 ? n : found;
}

// Holds a flag up for a scope, also when the scope is left by an exception.
class Raised
{
  public:
    explicit Raised(bool& flag) : flag_(flag), was_(std::exchange(flag, true)) {}
    ~Raised() { flag_ = was_; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

  private:
    bool& flag_;
    bool was_;
};

} // namespace

Transport::Transport(Playlist& playlist, PlayStatus& status, RandomSource& random,
                     PlayerEngine& engine, Notifier& notifier, UnexpectedErrorSink& errors)
    : playlist_(playlist), status_(status), random_(random), engine_(engine), notifier_(notifier),
      errors_(errors),
      stateChanged_(engine.stateChanged.connect(
          [this](PlayState /*oldState*/, PlayState newState) { onStateChanged(newState); })),
      failed_(engine.failed.connect([this] { onFailed(); })),
      queuedStarted_(engine.queuedStarted.connect([this] { onQueuedStarted(); })),
      outputLost_(engine.outputLost.connect([this] {
          notifier_.notify("The sound output is not available. Playback goes on by itself when "
                           "it is back.");
      })),
      nextTaken_(engine.nextTaken.connect([this](const std::string& path) { onNextTaken(path); })),
      streamTitle_(engine.streamTitle.connect(
          [this](const std::string& title) { status_.setStreamTitle(title); })),
      station_(engine.stationName.connect(
          [this](const std::string& name) { status_.setStation(name); })),
      inserted_(playlist.inserted.connect([this](int32_t, int32_t) { offerNext(); })),
      removed_(playlist.removed.connect([this](int32_t, int32_t) { offerNext(); })),
      swapped_(playlist.swapped.connect([this](int32_t, int32_t) { offerNext(); })),
      currentChanged_(playlist.currentChanged.connect([this](int32_t, int32_t) { offerNext(); })),
      replaced_(playlist.replaced.connect([this] { offerNext(); })),
      randomChanged_(playlist.randomChanged.connect([this](bool) {
          offered_.reset(); // a pick of the other mode is no follower now
          offerNext();
      }))
{
}

void Transport::detachFromEngine()
{
    stateChanged_.disconnect();
    failed_.disconnect();
    nextTaken_.disconnect();
    queuedStarted_.disconnect();
    outputLost_.disconnect();
    streamTitle_.disconnect();
    station_.disconnect();
    // Nor does a change of the playlist reach the engine any more.
    for (auto* connection : {&inserted_, &removed_, &swapped_, &currentChanged_})
        connection->disconnect();
    replaced_.disconnect();
    randomChanged_.disconnect();
}

void Transport::tellFailure(int32_t n)
{
    const std::string& path = playlist_.entry(n);
    if (isStreamUrl(path)) {
        const std::string reason = engine_.failureReason();
        notifier_.notify("Could not play the stream " + displayName(path) + ": " +
                         (reason.empty() ? "it cannot be played" : reason));
        return;
    }
    notifier_.notify("Could not play the file " + displayName(playlist_.entryFileName(n)) +
                     " because it is damaged or its format is not supported.");
}

void Transport::tellMissing(const std::string& name)
{
    notifier_.notify("Could not play the file " + name + " because it could not be found!");
}

// Opens entry n when its file exists, else tells the user; whether the engine got a file.
// A start past 0 seconds resumes the entry there.
bool Transport::openEntry(int32_t n, double startAt)
{
    if (!playlist_.isEntry(n))
        return false;
    resumeAt_.reset(); // another entry chosen: the one brought back is let go
    const std::string path = playlist_.entry(n);
    // A stream is not looked for: whether it can be reached shows when it plays.
    if (!isStreamUrl(path) && !fileExists(path)) {
        tellMissing(displayName(playlist_.entryFileName(n)));
        return false;
    }
    {
        const Raised moving(moving_);
        playlist_.setCurrentIndex(n);
    }
    const bool afterTheme = std::exchange(themeSoundPlaying_, false);
    forgetNext(); // a new file replaces whatever the engine had to follow
    status_.clearStream();
    engine_.setFileName(path);
    if (startAt > 0)
        engine_.seek(startAt); // the song starts where it was left, not at 0
    entryOpen_ = true;
    // An engine that goes on playing into the new file reports no change, yet the theme
    // showed as stopped.
    if (afterTheme && engine_.playState() != PlayState::Stopped)
        status_.set(engine_.playState());
    offerNext();
    return true;
}

// The step of next and previous: +1 or -1 in order, a random pick in random mode. Whether
// the engine got a file.
bool Transport::step(int32_t direction)
{
    const int32_t count = playlist_.count();
    if (count <= 0)
        return false;
    // After a missing random pick, the entry that was current starts again.
    if (playlist_.random())
        return openEntry(random_.pickIndex(count)) || openEntry(playlist_.currentIndex());
    int64_t next = static_cast<int64_t>(playlist_.currentIndex()) + direction;
    if (direction > 0 && !playlist_.isEntry(next))
        next = 1;
    else if (direction < 0 && next < 1)
        next = count;
    else if (!playlist_.isEntry(next))
        next = count; // a stale index past the end steps back to the last entry
    {
        const Raised moving(moving_);
        playlist_.setCurrentIndex(static_cast<int32_t>(next));
    }
    if (openEntry(playlist_.currentIndex()))
        return true;
    offerNext(); // the song that plays on is followed from the entry current now
    return false;
}

// Moves on after a song ended or failed. A file that vanished since it was added fails like
// a damaged one: the next entry is tried, until every entry has failed in a row.
bool Transport::advance()
{
    while (playlist_.count() > 0) {
        if (step(+1))
            return true;
        if (++failedInARow_ >= playlist_.count()) {
            failedInARow_ = 0;
            return false;
        }
    }
    return false;
}

// The entry that follows the current song (or the last one handed over) by the rules of the
// advance, when it can be named now: not after a stop request, nor when a round of failures
// would end playback, nor for a file that cannot be opened, nor for a random pick that
// fails. In those cases the song ends as ever and the advance after it runs, telling the user
// what it meets. A random pick named already stays while its entry is there.
std::optional<Transport::QueuedEntry> Transport::entryToQueue()
{
    const Playlist& s = playlist_;
    const int32_t count = s.count();
    // A stream never ends by itself: only the user moves on from it.
    if (count <= 0 || stopRequested_ || themeSoundPlaying_ ||
        (s.isEntry(s.currentIndex()) && isStreamUrl(s.entry(s.currentIndex()))))
        return std::nullopt;
    QueuedEntry next;
    if (s.random()) {
        if (offered_) {
            next = *offered_;
            next.index = findAgain(s, next.index, next.path);
            if (s.isEntry(next.index) && s.entry(next.index) == next.path && fileExists(next.path))
                return next;
            next = {};
        }
        next.index = random_.pickIndex(count);
        if (!s.isEntry(next.index) || isStreamUrl(s.entry(next.index)) ||
            !fileExists(s.entry(next.index)))
            return std::nullopt;
    } else {
        int32_t failures = failedInARow_;
        int64_t n = s.currentIndex();
        for (const QueuedEntry& ahead : handed_) {
            failures += static_cast<int32_t>(ahead.skipped.size());
            n = findAgain(s, ahead.index, ahead.path);
        }
        for (;;) {
            n = s.isEntry(n + 1) ? n + 1 : 1;
            // A stream is opened by the advance once the song has ended, not handed over.
            if (isStreamUrl(s.entry(n)))
                return std::nullopt;
            if (fileExists(s.entry(n)))
                break;
            next.skipped.push_back(displayName(s.entryFileName(n)));
            if (++failures >= count)
                return std::nullopt;
        }
        next.index = static_cast<int32_t>(n);
    }
    next.path = s.entry(next.index);
    if (!std::ifstream(next.path, std::ios::binary).is_open())
        return std::nullopt;
    return next;
}

void Transport::offerNext()
{
    if (moving_ || (!entryOpen_ && !offered_))
        return;
    std::optional<QueuedEntry> next = entryOpen_ ? entryToQueue() : std::nullopt;
    const std::string path = next ? next->path : std::string();
    engine_.setNext(path);
    offered_ = std::move(next);
    status_.setUpcoming(path);
}

void Transport::forgetNext()
{
    offered_.reset();
    handed_.clear();
    status_.setUpcoming({});
}

// The queued entry became the current one: the vanished entries skipped on the way are
// told, as the advance tells them, and the entry carries the play mark.
void Transport::takeQueued()
{
    const QueuedEntry queued = std::move(handed_.front());
    handed_.pop_front();
    for (const std::string& name : queued.skipped)
        tellMissing(name);
    failedInARow_ += static_cast<int32_t>(queued.skipped.size());
    themeSoundPlaying_ = false;
    const Raised moving(moving_);
    playlist_.setCurrentIndex(findAgain(playlist_, queued.index, queued.path));
}

// The entry Play starts while nothing plays: the current one, else the one the last stop
// left (found again by its path when the playlist changed since), else the first.
int32_t Transport::entryToStart() const
{
    const Playlist& s = playlist_;
    if (s.isEntry(s.currentIndex()))
        return s.currentIndex();
    const int32_t stopped = findAgain(s, stoppedIndex_, stoppedPath_);
    return s.isEntry(stopped) && s.entry(stopped) == stoppedPath_ ? stopped : 1;
}

int32_t Transport::trackEntry() const
{
    return playlist_.count() > 0 ? entryToStart() : 0;
}

void Transport::play()
{
    if (playlist_.count() <= 0)
        return;
    if (const auto resumeAt = std::exchange(resumeAt_, std::nullopt);
        resumeAt && playlist_.isEntry(playlist_.currentIndex())) {
        playEntry(playlist_.currentIndex(), *resumeAt);
        return;
    }
    // Resumes a pause; from a stop, the entry starts again as a chosen one does, so it
    // carries the play mark and the song after it follows. The theme sound is no song to
    // resume: the entry takes its place at once.
    if (engine_.playState() != PlayState::Stopped && !themeSoundPlaying_)
        engine_.play();
    else
        playEntry(entryToStart());
}

void Transport::pause()
{
    engine_.pause();
}

void Transport::stop()
{
    // Set before stop, so the flag is in place whenever the engine reports the stop. An
    // engine that is stopped already reports nothing, and a flag left standing would
    // swallow the end of a later song.
    stopRequested_ = engine_.playState() != PlayState::Stopped;
    entryOpen_ = false;
    forgetNext();
    status_.clearStream();
    engine_.stop();
    engine_.setCurrentPosition(0);
    if (playlist_.isEntry(playlist_.currentIndex())) {
        stoppedIndex_ = playlist_.currentIndex();
        stoppedPath_ = playlist_.entry(playlist_.currentIndex());
    }
    const Raised moving(moving_);
    playlist_.setCurrentIndex(-1);
}

void Transport::playEntry(int32_t n, double startAt)
{
    armHandler(errors_, [&] { openEntry(n, startAt); });
}

void Transport::next()
{
    armHandler(errors_, [&] { step(+1); });
}

void Transport::previous()
{
    armHandler(errors_, [&] { step(-1); });
}

void Transport::skip(int32_t steps)
{
    armHandler(errors_, [&] {
        const int32_t count = playlist_.count();
        if (steps == 0 || count <= 0)
            return;
        if (steps == 1 || steps == -1 || playlist_.random()) {
            step(steps > 0 ? +1 : -1);
            return;
        }
        // Where that many single steps, wrapping at either end, would have ended. Without a
        // current entry (or with a stale one past the end) the first step goes to the first
        // entry forward and to the last backward, as a single step does.
        int64_t from = playlist_.currentIndex();
        if (!playlist_.isEntry(static_cast<int32_t>(from)))
            from = steps > 0 ? 0 : int64_t{count} + 1;
        const int64_t to = ((from - 1 + steps) % count + count) % count + 1;
        playlist_.setCurrentIndex(static_cast<int32_t>(to));
        openEntry(playlist_.currentIndex());
    });
}

void Transport::restoreEntry(int32_t n, double seconds)
{
    if (!playlist_.isEntry(n))
        return;
    {
        const Raised moving(moving_);
        playlist_.setCurrentIndex(n);
    }
    resumeAt_ = seconds;
    // Stopped with an entry to play: the views offer Play.
    status_.set(PlayState::Stopped);
}

void Transport::playThemeSound(const std::string& path)
{
    // Set before the engine has it: an error of the theme must not count against an entry.
    themeSoundPlaying_ = true;
    entryOpen_ = false;
    forgetNext();
    status_.clearStream();
    engine_.setFileName(path);
    status_.set(PlayState::Stopped);
}

double Transport::resumePosition()
{
    if (resumeAt_)
        return *resumeAt_; // not played since it came back
    const std::optional<PlayState> state = status_.state();
    if (!themeSoundPlaying_ && (state == PlayState::Playing || state == PlayState::Paused))
        return engine_.currentPosition();
    return 0;
}

void Transport::onStateChanged(PlayState newState)
{
    armHandler(errors_, [&] {
        // The theme sound is not a song: the user sees the player stopped, with the entry
        // that Play starts.
        status_.set(themeSoundPlaying_ ? PlayState::Stopped : newState);
        switch (newState) {
        case PlayState::Playing:
            failedInARow_ = 0;
            break;
        case PlayState::Paused:
            break;
        case PlayState::Stopped:
            entryOpen_ = false;
            forgetNext(); // the engine ended the song without taking what was to follow
            status_.clearStream();
            // The stop report consumes a stop request even with an empty playlist (the last
            // entry was removed): left standing it would swallow a later song's end. An entry
            // brought back from the last run waits for Play: the theme sound's end moves
            // nothing on.
            if (stopRequested_)
                stopRequested_ = false;
            else if (playlist_.count() > 0 && !resumeAt_)
                advance();
            break;
        }
    });
}

// A damaged or unsupported file must not end the program and lose the playlist: tell the
// user and go on as if the song had ended, until every entry has failed in a row. The
// status stays as it is while the next entry starts, so a skip shows no stop.
void Transport::onFailed()
{
    armHandler(errors_, [&] {
        if (themeSoundPlaying_) {
            themeSoundPlaying_ = false;
            return;
        }
        if (!handed_.empty())
            takeQueued(); // the failure is the file handed over; the engine dropped the rest
        entryOpen_ = false;
        forgetNext();
        status_.clearStream();
        if (playlist_.isEntry(playlist_.currentIndex()))
            tellFailure(playlist_.currentIndex());
        bool goesOn = false;
        if (playlist_.count() > 0) {
            if (++failedInARow_ >= playlist_.count())
                failedInARow_ = 0;
            else if (stopRequested_)
                stopRequested_ = false;
            else
                goesOn = advance();
        }
        if (!goesOn)
            status_.set(PlayState::Stopped);
    });
}

// The engine holds the file named: from now on the entry after it is the one to name.
void Transport::onNextTaken(const std::string& path)
{
    armHandler(errors_, [&] {
        QueuedEntry taken;
        if (offered_ && offered_->path == path) {
            taken = std::move(*offered_);
        } else { // named before a change that reached the engine too late to replace it
            taken.path = path;
            taken.index = findAgain(playlist_, 0, path);
        }
        offered_.reset();
        handed_.push_back(std::move(taken));
        offerNext();
    });
}

void Transport::onQueuedStarted()
{
    armHandler(errors_, [&] {
        if (handed_.empty())
            return;
        takeQueued();
        failedInARow_ = 0; // it plays
    });
}
