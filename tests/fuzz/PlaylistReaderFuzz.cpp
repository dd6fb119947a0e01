// libFuzzer target for the playlist reader (parsePlaylistLines). Not part of the normal
// build. Build and run it for ten minutes, from the project's root folder:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc \
//       tests/fuzz/PlaylistReaderFuzz.cpp src/playlist/PlaylistLines.cpp \
//       -o build/playlist_reader_fuzz
//   mkdir -p build/fuzz-corpus
//   build/playlist_reader_fuzz -max_total_time=600 build/fuzz-corpus
//
// or through CMake with clang: cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++
// -DCMAKE_C_COMPILER=clang -DTAMBORO_FUZZ=ON && cmake --build build/fuzz --target
// playlist_reader_fuzz.
//
// Besides memory errors it checks what the reader promises: no empty line, no line with a
// CR or an LF or beginning with "#", never more bytes out than in, and writing the lines and
// reading them again gives the same lines.
#include "playlist/PlaylistLines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = parsePlaylistLines(bytes);
    size_t total = 0;
    for (const auto& line : lines) {
        if (line.empty() || line.front() == '#' || line.find_first_of("\r\n") != std::string::npos)
            std::abort();
        total += line.size();
    }
    if (total > size)
        std::abort();
    if (parsePlaylistLines(formatPlaylist(lines)) != lines)
        std::abort();
    return 0;
}
