#pragma once
#include "core/PlayerEngine.h"
#include "core/TrackTags.h"

#include <memory>

class QThread;

// What the sound module (libtamboro-sound.so) makes: everything that needs GStreamer or the
// sound server's library. The program loads it with the first sound or the first tags, so a
// tray player that is not playing never maps those libraries.
struct SoundModule {
    // On any thread: GStreamer is set up and the pipeline made before it returns, and the
    // engine then lives on `home`, where it is used from then on.
    std::unique_ptr<PlayerEngine> (*makeEngine)(QThread* home);
    std::unique_ptr<TagReading> (*makeTagReader)(TagReading::Done done);
};

// The module's one entry point, found by this name (see moduleApi).
extern "C" const SoundModule* tamboroSoundModule();
inline constexpr const char* kSoundModuleEntry = "tamboroSoundModule";
inline constexpr const char* kSoundModuleFile = "libtamboro-sound.so";
