#pragma once

// Sets GStreamer up once for the whole process, on whichever thread asks first (the engine's
// maker or the tag reader's worker; on a first start this scans every plugin): gst_init and
// the choice of decoders below, so that both see the same choice from their first file.
void setUpGStreamer();
// Makes GStreamer prefer mpg123 for MPEG audio (MP3, MP2, the sound of MPEG video): it plays the
// same files at the same processor cost as libav's decoder without mapping FFmpeg's whole
// dependency tree, some 30 MiB. Call once after gst_init; does nothing when mpg123 is missing.
void preferLeanDecoders();
// Leaves the decoders, parsers and outputs of pictures out of autoplugging: a film's picture is
// never shown, so it is not decoded either, and playbin, which reads the formats of every
// element it may choose, reads those of some 250 video decoders no more. Call once after
// gst_init.
void leaveOutPictures();
// Loads the plugins that nearly every file needs (type finding, the common parsers and MP3
// decoder, the sound server's output), so that the thread making the pipeline does it rather
// than the first file's streaming thread; those missing are left out.
void loadCommonPlugins();
