#pragma once
#include "core/RandomSource.h"
#include "core/Settings.h"
#include "core/UnexpectedError.h"
#include "core/Views.h"
#include "core/PlayerEngine.h"
#include "core/Playlist.h"
#include "core/Notifier.h"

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
