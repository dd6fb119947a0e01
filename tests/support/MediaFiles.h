#pragma once
// Media made at test time, so no media file is kept in the repository.
#include <gst/gst.h>

#include <filesystem>
#include <string>
#include <vector>

// Writes "<stem>.<ext>" into dir holding a steady stereo tone of `seconds` seconds at
// half the full level (and a test picture for the video formats) and gives its path.
// ext: wav mp3 mp2 wma mpg mpeg avi oga m4a aac mp4 webm mkv, ogg (Vorbis, 48 kHz mono), flac,
// opus (48 kHz), and mid midi (a MIDI scale instead of the tone).
// Throws std::runtime_error when the file cannot be made, so a test never runs without it.
std::filesystem::path makeMedia(const std::filesystem::path& dir, const std::string& ext,
                                double seconds, const std::string& stem = "media");

// Writes `bytes` bytes of fixed pseudo-random data as dir/name: a damaged media file.
std::filesystem::path makeNoise(const std::filesystem::path& dir, const std::string& name,
                                size_t bytes = 16384);

// The names of the audio decoders in a playing pipeline, as GStreamer's factories name them.
std::vector<std::string> audioDecoders(GstElement* pipeline);
// The same for decoders of video and pictures.
std::vector<std::string> pictureDecoders(GstElement* pipeline);
