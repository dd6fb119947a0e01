// Shows the playlist editor over fakes, for screenshots and a look by hand:
//   editor_demo [entries] [--playing] [--stream] [--volume] [--streams] [--settings FILE]
//               [--close-after MS]
// With entries, fills the playlist with that many paths, marks the third (or last) current and
// prints how long the list's refresh took. With a settings file, place, size, volume and
// balance persist there; --close-after closes the window as its close box would, and ends.
// --streams adds two radio streams, one named by its playlist, one by its address.
#include "editor/PlaylistEditor.h"

#include "app/IniSettingsStore.h"
#include "support/Fakes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int entries = 0;
    bool playing = false, volume = false, stream = false, streams = false;
    std::string settingsFile;
    int closeAfter = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc)
            settingsFile = argv[++i];
        else if (std::strcmp(argv[i], "--close-after") == 0 && i + 1 < argc)
            closeAfter = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--playing") == 0)
            playing = true;
        else if (std::strcmp(argv[i], "--stream") == 0)
            stream = playing = true;
        else if (std::strcmp(argv[i], "--volume") == 0)
            volume = true;
        else if (std::strcmp(argv[i], "--streams") == 0)
            streams = true;
        else
            entries = std::atoi(argv[i]);
    }

    Playlist playlist;
    StreamNames streamNames;
    PlayStatus status;
    ScriptedRandom random;
    FakeSettings fakeSettings;
    FakeNotifier notifier;
    if (!settingsFile.empty())
        ensureSettingsFile(settingsFile);
    IniSettingsStore iniSettings(settingsFile, notifier);
    Settings& settings = settingsFile.empty() ? static_cast<Settings&>(fakeSettings)
                                              : static_cast<Settings&>(iniSettings);
    FakeEngine engine;
    FakeErrorSink errors;
    Transport transport{playlist, status, random, engine, notifier, errors};
    Core core{playlist, status, random, settings, engine, notifier, errors, transport, streamNames};
    NoDialogs dialogs;
    engine.volumeLevel = -1200;
    engine.balanceLevel = 2000;
    PlaylistEditor form(core, dialogs);
    form.restoreSettings();

    const char* names[] = {"Intro - Morning Light.mp3", "Rain on the Roof.wav", "Tamboro Theme.mid",
                           "Night Drive (extended).mp3", "Coda.wma"};
    std::vector<std::string> paths;
    for (int i = 0; i < entries; ++i)
        paths.push_back("/home/user/Music/Album " + std::to_string(i / 5 + 1) + "/" + names[i % 5]);
    if (streams) {
        paths.emplace_back("http://radio.example.org:8000/jazz");
        paths.emplace_back("https://stream.example.net/live/classic.mp3?listen=1");
        streamNames.set(paths[paths.size() - 2], "Jazz all night");
    }
    QElapsedTimer timer;
    timer.start();
    playlist.assign(std::move(paths));
    std::printf("list of %d entries: %lld ms\n", entries, (long long)timer.elapsed());
    std::fflush(stdout);
    playlist.setCurrentIndex(std::min(entries, 3));
    if (playing) {
        engine.state = PlayState::Playing;
        engine.length = 200;
        engine.position = 74;
    }
    if (stream) { // a station, 12:34 into it
        engine.stream = true;
        engine.length = 0;
        engine.position = 754;
    }

    form.showAndRaise();
    if (volume)
        form.showVolumeBalance();
    if (closeAfter >= 0)
        QTimer::singleShot(closeAfter, &form, [&] {
            form.close();
            form.saveSettings();
            form.closeForGood();
            app.quit();
        });
    return app.exec();
}
