#pragma once
// Fakes of the core's interfaces, shared by the unit tests.
#include "core/Core.h"
#include "core/FileDialogs.h"
#include "playback/Transport.h"
#include "playlist/ThreadedPlaylistLoader.h"
#include "support/FakeUiQueue.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class FakeSettings : public Settings
{
  public:
    std::map<std::pair<std::string, std::string>, std::string> values;

    std::string readSetting(const std::string& section, const std::string& name,
                            const std::string& def) override
    {
        auto it = values.find({section, name});
        return it == values.end() ? def : it->second;
    }
    void writeSetting(const std::string& section, const std::string& name,
                      const std::string& value) override
    {
        values[{section, name}] = value;
    }
};

class FakeEngine : public PlayerEngine
{
  public:
    // "Play", "Pause", "Stop", "File:<path>", "Seek:<s>"; the file named to follow is kept
    // apart, in next.
    std::vector<std::string> calls;
    std::string fileName;
    std::string next;               // named by setNext, not taken yet
    std::vector<std::string> taken; // handed over, in order
    double position = 0;
    double length = 0;
    bool stream = false; // what playsStream answers
    std::string reason;  // what failureReason answers
    PlayState state = PlayState::Stopped;
    int32_t volumeLevel = 0;
    int32_t balanceLevel = 0;

    // When set, the calls announce states at once as GStreamer's engine does in time:
    // Playing once a file is set or play resumes, Paused on pause, Stopped during stop.
    bool announces = false;

    void play() override
    {
        calls.push_back("Play");
        if (announces && !fileName.empty())
            announce(PlayState::Playing);
    }
    void pause() override
    {
        calls.push_back("Pause");
        if (announces && state == PlayState::Playing)
            announce(PlayState::Paused);
    }
    void stop() override
    {
        calls.push_back("Stop");
        next.clear();
        taken.clear();
        if (announces)
            announce(PlayState::Stopped);
    }
    void setFileName(const std::string& path) override
    {
        fileName = path;
        next.clear();
        taken.clear();
        calls.push_back("File:" + path);
        if (announces)
            announce(PlayState::Playing);
    }
    // The file named to follow, as the real engine keeps it: setFileName and stop forget it.
    void setNext(const std::string& path) override { next = path; }
    // What the real engine does near the end of the current file: takes the file named.
    // Then, as the handed file is heard, startTaken.
    bool takeNext()
    {
        if (next.empty())
            return false;
        taken.push_back(std::exchange(next, {}));
        nextTaken.emit(taken.back());
        return true;
    }
    bool startTaken()
    {
        if (taken.empty())
            return false;
        fileName = taken.front();
        taken.erase(taken.begin());
        queuedStarted.emit();
        return true;
    }
    double currentPosition() override { return position; }
    void setCurrentPosition(double s) override
    {
        position = s;
        calls.push_back("Seek:" + std::to_string(static_cast<long>(s)));
    }
    double duration() override { return length; }
    PlayState playState() override { return state; }
    int32_t volume() override { return volumeLevel; }
    int32_t balance() override { return balanceLevel; }
    bool playsStream() override { return stream; }
    std::string failureReason() override { return reason; }

    // Announces a state the way the real engine does: only a change.
    void announce(PlayState next)
    {
        if (next == state)
            return;
        const PlayState old = std::exchange(state, next);
        stateChanged.emit(old, next);
    }

  protected:
    void applyVolume(int32_t v) override { volumeLevel = v; }
    void applyBalance(int32_t b) override { balanceLevel = b; }
};

// Every announcement of the playlist and the play status, as text, in order:
// "Inserted:3-3", "Removed:2-2", "Swapped:2,3", "Replaced", "Current:1>4", "Random:1",
// "Status:Playing".
class ViewLog
{
  public:
    std::vector<std::string> calls;

    ViewLog(Playlist& playlist, PlayStatus& status)
        : inserted_(playlist.inserted.connect([this](int32_t a, int32_t b) {
              calls.push_back("Inserted:" + std::to_string(a) + "-" + std::to_string(b));
          })),
          removed_(playlist.removed.connect([this](int32_t a, int32_t b) {
              calls.push_back("Removed:" + std::to_string(a) + "-" + std::to_string(b));
          })),
          swapped_(playlist.swapped.connect([this](int32_t a, int32_t b) {
              calls.push_back("Swapped:" + std::to_string(a) + "," + std::to_string(b));
          })),
          replaced_(playlist.replaced.connect([this] { calls.push_back("Replaced"); })),
          current_(playlist.currentChanged.connect([this](int32_t a, int32_t b) {
              calls.push_back("Current:" + std::to_string(a) + ">" + std::to_string(b));
          })),
          random_(playlist.randomChanged.connect(
              [this](bool r) { calls.push_back(std::string("Random:") + (r ? "1" : "0")); })),
          status_(status.changed.connect(
              [this](PlayState s) { calls.push_back(std::string("Status:") + playStateName(s)); }))
    {
    }

    // The calls of one kind only, e.g. "Status".
    std::vector<std::string> only(const std::string& kind) const
    {
        std::vector<std::string> kept;
        for (const std::string& c : calls)
            if (c.compare(0, kind.size() + 1, kind + ":") == 0 || c == kind)
                kept.push_back(c);
        return kept;
    }

  private:
    Signal<int32_t, int32_t>::Connection inserted_, removed_, swapped_;
    Signal<>::Connection replaced_;
    Signal<int32_t, int32_t>::Connection current_;
    Signal<bool>::Connection random_;
    Signal<PlayState>::Connection status_;
};

class FakeNotifier : public Notifier
{
  public:
    std::vector<std::string> messages;
    void notify(const std::string& message) override { messages.push_back(message); }
};

class FakeErrorSink : public UnexpectedErrorSink
{
  public:
    std::vector<UnexpectedError> errors;
    void showUnexpectedError(const UnexpectedError& e) override { errors.push_back(e); }
};

// A random source that gives the values it was told, in order, then repeats the last.
class ScriptedRandom : public RandomSource
{
  public:
    std::vector<double> values{0.0};
    size_t drawn = 0;
    void seed(float) override {}
    double next() override
    {
        double v = values[drawn < values.size() ? drawn : values.size() - 1];
        ++drawn;
        return v;
    }
};

// Dialogs the user always cancels.
class NoDialogs : public FileDialogs
{
  public:
    std::string showOpenDialog(DialogKind, const std::string&) override { return {}; }
    std::string showSaveDialog(DialogKind, const std::string&) override { return {}; }
};

// One Core over fresh fakes, with the transport following the fake engine. Playlist files
// load on a worker thread, as in the program; the UI thread's part runs when the test asks
// for it (finishLoading).
struct FakeCore {
    FakeCore() = default;
    // Playlist files reach the playlist `batchSize` entries at a time after the first.
    explicit FakeCore(size_t batchSize) : loader(ui, batchSize) {}

    Playlist playlist;
    PlayStatus status;
    ScriptedRandom random;
    FakeSettings settings;
    FakeEngine engine;
    FakeNotifier notifier;
    FakeErrorSink errors;
    FakeUiQueue ui;
    StreamNames streamNames;
    ThreadedPlaylistLoader loader{ui};
    Transport transport{playlist, status, random, engine, notifier, errors};
    Core core{playlist, status, random,    settings,    engine,
              notifier, errors, transport, streamNames, &loader};
    ViewLog views{playlist, status};

    // Runs the UI thread's part of the playlist load until the load has ended.
    bool finishLoading()
    {
        return ui.runUntil([this] { return !loader.loading(); });
    }

    // The entries as given, announced; the log starts empty afterwards.
    void setEntries(std::vector<std::string> paths)
    {
        playlist.assign(std::move(paths));
        views.calls.clear();
    }
};
