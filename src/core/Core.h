#pragma once
#include "core/Notifier.h"
#include "core/PlayControl.h"
#include "core/PlayStatus.h"
#include "core/PlayerEngine.h"
#include "core/Playlist.h"
#include "core/PlaylistLoader.h"
#include "core/RandomSource.h"
#include "core/Settings.h"
#include "core/StreamNames.h"
#include "core/UnexpectedError.h"

// Everything the core procedures work on, handed to them instead of globals.
// The application owns the objects; every test builds its own.
struct Core {
    Playlist& playlist;
    PlayStatus& status;
    RandomSource& random;
    Settings& settings;
    PlayerEngine& engine;
    Notifier& notifier;
    UnexpectedErrorSink& errors;
    // Play, pause, stop and the rest: the transport.
    PlayControl& transport;
    // The names stream entries are shown by.
    StreamNames& streamNames;
    // Loads playlist files on a worker. Without one, a playlist file loads at once.
    PlaylistLoader* loader = nullptr;
};
