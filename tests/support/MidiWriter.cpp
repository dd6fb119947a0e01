/*
 * Builds a one-track Standard MIDI File in memory. midiScale writes a tempo event and a program
 * event, then a note-on and note-off pair for each note, each event led by a variable-length delta
 * time, and wraps the track in the MThd and MTrk chunks. writeMidi puts those bytes in a file.
 */
#include "support/MidiWriter.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <stdexcept>

namespace
{

constexpr uint32_t kTicksPerQuarter = 480;
// At 480 ticks per quarter note and 120 beats per minute, one second is 960 ticks.
constexpr uint32_t kTicksPerSecond = kTicksPerQuarter * 2; // 120 beats per minute

void append32(std::string& out, uint32_t value)
{
    // Big-endian, as MIDI chunk lengths are: 6 becomes 00 00 00 06.
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xff);
}

void appendVariable(std::string& out, uint32_t value)
{
    // Seven bits per byte, most significant first, every byte but the last flagged.
    char bytes[5];
    int n = 0;
    // The do-while writes one byte even for 0. For example, 240 leaves 0x70 and then 0x01 here,
    // and is written as 0x81 0x70.
    do {
        bytes[n++] = static_cast<char>(value & 0x7f);
        value >>= 7;
    } while (value);
    while (n > 1)
        out += static_cast<char>(bytes[--n] | 0x80);
    out += bytes[0];
}

void appendEvent(std::string& track, uint32_t delta, std::initializer_list<int> bytes)
{
    appendVariable(track, delta);
    for (int b : bytes)
        track += static_cast<char>(b);
}

} // namespace

std::string midiScale(double seconds)
{
    const int scale[] = {60, 62, 64, 65, 67, 69, 71, 72};
    // 240 ticks is a quarter second, so there are four notes per second.
    const uint32_t noteTicks = kTicksPerSecond / 4;
    // Rounded to the nearest note, with at least one: 2 seconds give 8 notes, and 0.1 seconds
    // gives 1.
    const int notes = std::max(1, static_cast<int>(seconds * 4 + 0.5));

    std::string track;
    appendEvent(track, 0, {0xff, 0x51, 0x03, 0x07, 0xa1, 0x20}); // tempo: 500000 us per quarter
    appendEvent(track, 0, {0xc0, 0x00});                         // program: piano
    for (int i = 0; i < notes; ++i) {
        int key = scale[i % 8];
        appendEvent(track, 0, {0x90, key, 0x64});
        // The delta on the note-off holds the note for noteTicks; the next note-on follows at
        // delta 0.
        appendEvent(track, noteTicks, {0x80, key, 0x40});
    }
    appendEvent(track, 0, {0xff, 0x2f, 0x00}); // end of track

    std::string file = "MThd";
    append32(file, 6);
    file += std::string("\x00\x00\x00\x01", 4); // format 0, one track
    // The division goes high byte first: 480 is written as 0x01 0xE0.
    file += static_cast<char>(kTicksPerQuarter >> 8);
    file += static_cast<char>(kTicksPerQuarter & 0xff);
    file += "MTrk";
    append32(file, static_cast<uint32_t>(track.size()));
    return file + track;
}

void writeMidi(const std::filesystem::path& file, double seconds)
{
    std::ofstream out(file, std::ios::binary);
    out << midiScale(seconds);
    // flush also reports failure when the file could not be opened.
    if (!out.flush())
        throw std::runtime_error("Cannot write " + file.string());
}
