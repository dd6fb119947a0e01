#pragma once

// The pictures the tray menu shows beside its items.
enum class MenuImage {
    None,
    Add,
    OpenPlaylist,
    Help,
    File,
    Next,
    Pause,
    Play,
    Previous,
    Hotkey,
    Stop,
    Volume,
    Check,
};
