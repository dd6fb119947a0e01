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

class FakeEngine : public PlayerEngine {
public:
    std::vector<std::string> calls; // "Play", "Pause", "Stop", "File:<path>", "Seek:<s>"
    std::string fileName;
    double position = 0;
    double length = 0;
    int32_t state = Stopped;
    int32_t volumeLevel = 0;
    int32_t balanceLevel = 0;

    void play() override { calls.push_back("Play"); }
    void pause() override { calls.push_back("Pause"); }
    void stop() override { calls.push_back("Stop"); }
    void setFileName(const std::string& path) override
    {
        fileName = path;
        calls.push_back("File:" + path);
    }
    double currentPosition() override { return position; }
    void setCurrentPosition(double s) override
    {
        position = s;
        calls.push_back("Seek:" + std::to_string(static_cast<long>(s)));
    }
    double duration() override { return length; }
    int32_t playState() override { return state; }
    int32_t volume() override { return volumeLevel; }
    void setVolume(int32_t v) override { volumeLevel = v; }
    int32_t balance() override { return balanceLevel; }
    void setBalance(int32_t b) override { balanceLevel = b; }
};

class FakeViews : public Views {
public:
    std::vector<std::string> calls; // "Files", "List", "Menu:<state>", "Select:<n>"
    bool visible = false;

    void rebuildFilesMenu() override { calls.push_back("Files"); }
    void refreshPlaylistView() override { calls.push_back("List"); }
    bool mainWindowVisible() override { return visible; }
    void setMenuState(int32_t s) override { calls.push_back("Menu:" + std::to_string(s)); }
    void selectPlaylistItem(int32_t n) override { calls.push_back("Select:" + std::to_string(n)); }
};

class FakeNotifier : public Notifier {
public:
    std::vector<std::string> messages;
    void animate(const std::string& message) override { messages.push_back(message); }
};

class FakeErrorSink : public UnexpectedErrorSink {
public:
    std::vector<UnexpectedError> errors;
    void showUnexpectedError(const UnexpectedError& e) override { errors.push_back(e); }
};

// A random source that gives the values it was told, in order, then repeats the last.
class ScriptedRandom : public RandomSource {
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

    void setEntries(std::vector<std::string> paths)
    {
        state.playlist.assign(1, std::string());
        state.playlist.insert(state.playlist.end(), paths.begin(), paths.end());
    }
};
