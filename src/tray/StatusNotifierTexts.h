#pragma once
#include "core/PlayState.h"

#include <optional>
#include <string>

// The texts a status notifier panel shows for the tray.

// A menu caption's text with its "&" access marker as the exported menu writes it: "_"
// before the access letter, "__" for a plain underscore, "&" for "&&".
std::string exportedMenuLabel(const std::string& captionText);

// The tooltip's text: the song's display name over its state ("Playing", "Paused",
// "Stopped"); the state alone when no song is current. Panels read the text as markup, so a
// file name's "&", "<" and ">" are escaped.
std::string trayToolTipText(const std::string& songName, std::optional<PlayState> state);
