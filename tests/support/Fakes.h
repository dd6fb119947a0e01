#pragma once
// Fakes of the core's interfaces, shared by the unit tests.
#include "core/Core.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class FakeSettings : public Settings {
public:
    std::map<std::pair<std::string, std::string>, std::string> values;

    std::string ReadSetting(const std::string& section, const std::string& name,
                            const std::string& def) override
    {
        auto it = values.find({section, name});
        return it == values.end() ? def : it->second;
    }
    void WriteSetting(const std::string& section, const std::string& name,
                      const std::string& value) override
    {
        values[{section, name}] = value;
    }
};

class FakeEngine : public PlayerEngine {
public:
    std::vector<std::string> calls; // "Play", "Pause", "Stop", "File:<path>", "Seek:<s>"
    std::string fileName;
    double position = 0;
    double duration = 0;
    int32_t state = Stopped;
    int32_t volume = 0;
    int32_t balance = 0;

    void Play() override { calls.push_back("Play"); }
    void Pause() override { calls.push_back("Pause"); }
    void Stop() override { calls.push_back("Stop"); }
    void SetFileName(const std::string& path) override
    {
        fileName = path;
        calls.push_back("File:" + path);
    }
    double CurrentPosition() override { return position; }
    void SetCurrentPosition(double s) override
    {
        position = s;
        calls.push_back("Seek:" + std::to_string(static_cast<long>(s)));
    }
    double Duration() override { return duration; }
    int32_t PlayState() override { return state; }
    int32_t Volume() override { return volume; }
    void SetVolume(int32_t v) override { volume = v; }
    int32_t Balance() override { return balance; }
    void SetBalance(int32_t b) override { balance = b; }
};

class FakeViews : public Views {
public:
    std::vector<std::string> calls; // "Files", "List", "Menu:<state>", "Select:<n>"
    bool visible = false;

    void RebuildFilesMenu() override { calls.push_back("Files"); }
    void RefreshPlaylistView() override { calls.push_back("List"); }
    bool MainWindowVisible() override { return visible; }
    void SetMenuState(int32_t s) override { calls.push_back("Menu:" + std::to_string(s)); }
    void SelectPlaylistItem(int32_t n) override { calls.push_back("Select:" + std::to_string(n)); }
};

class FakeNotifier : public Notifier {
public:
    std::vector<std::string> messages;
    void Animate(const std::string& message) override { messages.push_back(message); }
};

class FakeErrorSink : public UnexpectedErrorSink {
public:
    std::vector<UnexpectedError> errors;
    void ShowUnexpectedError(const UnexpectedError& e) override { errors.push_back(e); }
};

// A random source that gives the values it was told, in order, then repeats the last.
class ScriptedRandom : public RandomSource {
public:
    std::vector<double> values{0.0};
    size_t next = 0;
    void Seed(float) override {}
    double Next() override
    {
        double v = values[next < values.size() ? next : values.size() - 1];
        ++next;
        return v;
    }
};

// One Core over fresh fakes.
struct FakeCore {
    PlaylistState state;
    ScriptedRandom random;
    FakeSettings settings;
    FakeEngine engine;
    FakeViews views;
    FakeNotifier notifier;
    FakeErrorSink errors;
    Core core{state, random, settings, engine, views, notifier, errors};

    void SetEntries(std::vector<std::string> paths)
    {
        state.Playlist.assign(1, std::string());
        state.Playlist.insert(state.Playlist.end(), paths.begin(), paths.end());
    }
};
