#pragma once

// Makes GStreamer prefer mpg123 for MPEG audio (MP3, MP2, the sound of MPEG video): it plays the
// same files at the same processor cost as libav's decoder without mapping FFmpeg's whole
// dependency tree, some 30 MiB. Call once after gst_init; does nothing when mpg123 is missing.
void preferLeanDecoders();
