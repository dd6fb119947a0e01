#pragma once

// Makes GStreamer prefer mpg123 for MPEG audio (MP3, MP2, the sound of MPEG video): it plays the
// same files at the same processor cost as libav's decoder without mapping FFmpeg's whole
// dependency tree, some 30 MiB. Call once after gst_init; does nothing when mpg123 is missing.
void preferLeanDecoders();
// Loads the plugins that nearly every file needs (type finding, the common parsers and MP3
// decoder, the sound server's output), so that the thread making the pipeline does it rather
// than the first file's streaming thread; those missing are left out.
void loadCommonPlugins();
