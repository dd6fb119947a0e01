#pragma once
#include <filesystem>
#include <string>

// The bytes of a Standard MIDI File (format 0) that plays a piano scale for about
// `seconds` seconds at 120 beats per minute.
std::string midiScale(double seconds);

// Writes midiScale(seconds) to file; throws std::runtime_error when it cannot.
void writeMidi(const std::filesystem::path& file, double seconds);
