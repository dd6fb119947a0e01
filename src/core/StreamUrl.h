#pragma once
#include <string_view>

// True when the text is an http:// or https:// URL (the scheme in any case) naming a host: an
// entry the engine fetches from the network instead of a file on disk. It is kept as written,
// never looked up on disk. Any other scheme, a bare "http://" and a text holding a control
// character (a line end, a NUL) give false.
bool isStreamUrl(std::string_view text);
