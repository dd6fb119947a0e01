#pragma once
#include "app/RandomSource.h"
#include "app/Settings.h"
#include "app/UnexpectedError.h"
#include "app/Views.h"
#include "playback/PlayerEngine.h"
#include "playlist/PlaylistState.h"
#include "windows/Notifier.h"

// Everything the core procedures work on, handed to them instead of globals.
// The application owns the objects; every test builds its own.
struct Core {
    PlaylistState& state;
    RandomSource& random;
    Settings& settings;
    PlayerEngine& engine;
    Views& views;
    Notifier& notifier;
    UnexpectedErrorSink& errors;
};
