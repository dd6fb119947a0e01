#pragma once
#include "core/Core.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What calls over the session bus do to the player: the procedures of the tray menu's items,
// guarded the way the menu guards them. Every argument comes from another program.

// The engine's level (hundredths of a decibel) as the desktop's volume: the linear gain, 0 to
// 1; the quietest level is silence.
double desktopVolume(int32_t level);
// The desktop's volume as the engine's level: 0 and below is the quietest, 1 and above the
// loudest. Not a number gives nothing.
std::optional<int32_t> levelForDesktopVolume(double volume);

// "Playing", "Paused" or "Stopped"; before any file was tried, "Stopped".
const char* playbackStatusName(std::optional<PlayState> state);

// The media types of the formats the program plays, and of its playlists.
const std::vector<std::string>& supportedMimeTypes();

// Play, Pause and Stop act where the tray's item of that name is enabled; PlayPause pauses a
// playing song and plays otherwise.
void busPlay(Core& core);
void busPause(Core& core);
void busPlayPause(Core& core);
void busStop(Core& core);

// A song is open and playing or paused: its position can be read and set.
bool canSeek(const Core& core);
// What the desktop is told it may do. Pause and seek belong to the track, not to whether it
// plays now: a stopped player with a track to start offers them too, an empty one offers
// nothing.
bool busCanPlay(const Core& core);
bool busCanPause(const Core& core);
bool busCanSeek(const Core& core);
// Next and Previous: a playing song changes as the tray's items change it; paused or stopped,
// the player stays stopped, on the entry after (before) the current one, for Play to start.
void busNext(Core& core);
void busPrevious(Core& core);
// As many of them as `steps` says (Next when positive), with one switch at the end: what a
// burst of them comes to.
void busSkip(Core& core, int32_t steps);
// The position in microseconds, within the song; 0 while nothing can seek or the engine cannot
// say.
int64_t positionMicroseconds(const Core& core);
// Moves by the offset; before the start means the start, past the end moves on to the next
// song like "Next". Nothing happens while stopped or while the song's length is not known yet
// (just after a change). Gives the new position when the song moved within itself.
std::optional<int64_t> seekBy(Core& core, int64_t offsetMicroseconds);
// Moves to the position when it lies within the song and gives it; any other position, a
// stopped player or a song whose length is not known yet changes nothing.
std::optional<int64_t> seekTo(Core& core, int64_t positionMicroseconds);

// Random selection on or off, as the menu's "Random" and "Playlist Loop" items set it.
void setShuffle(Core& core, bool random);

// A playlist handed over by a later start: loaded, and its first entry played when it replaced
// the playlist, as at start-up. A file that could not be read keeps the playlist and its song.
void openHandedOverPlaylist(Core& core, const std::string& path);
// Media files and streams given together by the desktop or the command line: added in order,
// and the first of them played, as "Add File" does with the file chosen. A file that is missing
// is told; a stream is taken as written.
void openMediaFiles(Core& core, const std::vector<std::string>& paths);
// Whether opening these files needs the kept session back first: media files and streams join
// its playlist, while a playlist first replaces whatever came before it.
bool opensOntoKeptSession(const std::vector<std::string>& paths);
// Why the program cannot open the file handed over, as told to the user, or the empty text:
// a kind it does not play, a missing media file, a playlist that cannot be read. A stream is
// never refused here.
std::string handOverProblem(const std::string& path);
