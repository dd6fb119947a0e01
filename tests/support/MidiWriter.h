#pragma once
#include <filesystem>
#include <string>

// The bytes of a Standard MIDI File (format 0) that plays a piano scale for about
// `seconds` seconds at 120 beats per minute.
std::string MidiScale(double seconds);

// Writes MidiScale(seconds) to file; throws std::runtime_error when it cannot.
void WriteMidi(const std::filesystem::path& file, double seconds);
