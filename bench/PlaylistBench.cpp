// Playlist files and orderings at 1,000, 10,000 and 100,000 entries, on real files.
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistOrder.h"

#include "support/Fakes.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>

namespace
{

// n existing media files in 100 folders, listed in a mixed order, and a playlist file of them.
struct Library {
    // Each Library is kept until the program ends, so its files stay on disk for every benchmark
    // at its size.
    TempDir dir;
    std::vector<std::string> paths; // slot 0 included
    std::string playlistFile;

    explicit Library(int n)
    {
        // Files are named artist<i % 100>/track<i>.mp3, so there are 100 folders; at 1,000 entries
        // each folder holds 10 tracks.
        for (int i = 0; i < n; ++i)
            paths.push_back(dir.write("artist" + std::to_string(i % 100) + "/track" +
                                          std::to_string(i) + ".mp3",
                                      "")
                                .string());
        // A fixed seed gives the same mixed order on each run with the same standard library.
        std::mt19937 mix(42);
        std::shuffle(paths.begin(), paths.end(), mix);
        // A throwaway FakeCore holds the mixed paths only so the playlist file can be written from
        // them.
        FakeCore f;
        f.playlist.assign(paths);
        playlistFile = (dir / "list.m3u").string();
        savePlaylistFile(f.core, playlistFile);
    }
};

Library& LibraryOf(int n)
{
    // Keyed by size: the files for a size are made on the first request, before any timed loop,
    // and shared by all later benchmarks at that size.
    static std::map<int, std::unique_ptr<Library>> libraries;
    auto& lib = libraries[n];
    if (!lib)
        lib = std::make_unique<Library>(n);
    return *lib;
}

// The whole load: the worker's scan and every batch on this (the UI) thread.
void BM_LoadPlaylistFile(benchmark::State& st)
{
    Library& lib = LibraryOf(static_cast<int>(st.range(0)));
    FakeCore f;
    for (auto _ : st) {
        loadPlaylistFile(f.core, lib.playlistFile, {});
        f.finishLoading();
        // Keeps the loaded entries from being optimized away.
        benchmark::DoNotOptimize(f.playlist.entries().data());
    }
    // Checked after the last iteration only, so it sees the result of the last load.
    if (f.playlist.count() != st.range(0))
        st.SkipWithError("entries lost");
}

// From the call to entry 1 in the playlist, where the first song starts; the rest is cancelled.
void BM_LoadPlaylistFileFirstEntry(benchmark::State& st)
{
    Library& lib = LibraryOf(static_cast<int>(st.range(0)));
    FakeCore f;
    for (auto _ : st) {
        // Set by the callback; runUntil runs the fake UI thread until it is true.
        bool in = false;
        loadPlaylistFile(f.core, lib.playlistFile, [&in] { in = true; });
        f.ui.runUntil([&in] { return in; });
        f.loader.cancel();
        // Runs what the cancelled load left queued, so the next iteration starts without it.
        f.ui.runPending();
    }
}

void BM_SavePlaylistFile(benchmark::State& st)
{
    Library& lib = LibraryOf(static_cast<int>(st.range(0)));
    FakeCore f;
    // Filled once in the mixed order; each iteration overwrites the same saved.m3u.
    f.playlist.assign(lib.paths);
    const std::string target = (lib.dir / "saved.m3u").string();
    for (auto _ : st)
        savePlaylistFile(f.core, target);
}

// The sort is a template argument, so each sort is its own benchmark under the name given at
// registration.
template <void (*Sort)(Core&)> void BM_Sort(benchmark::State& st)
{
    Library& lib = LibraryOf(static_cast<int>(st.range(0)));
    FakeCore f;
    for (auto _ : st) {
        // The mixed order is restored untimed; otherwise every iteration after the first would
        // sort an already sorted list.
        st.PauseTiming();
        f.playlist.assign(lib.paths);
        f.playlist.setCurrentIndex(1);
        st.ResumeTiming();
        Sort(f.core);
    }
}

void BM_ShufflePlaylist(benchmark::State& st)
{
    Library& lib = LibraryOf(static_cast<int>(st.range(0)));
    FakeCore f;
    RandomSource random;
    random.seed(1.5f);
    // The same fakes as f, but with this local RandomSource in place of f's.
    Core core{f.playlist, f.status, random,      f.settings,   f.engine,
              f.notifier, f.errors, f.transport, f.streamNames};
    f.playlist.assign(lib.paths);
    f.playlist.setCurrentIndex(1);
    // Unlike BM_Sort, nothing is reset: each iteration shuffles the previous result.
    for (auto _ : st)
        shufflePlaylist(core);
}

// Appended after each BENCHMARK(...) call, so every benchmark here runs at all three sizes, in
// milliseconds.
#define SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_LoadPlaylistFile) SIZES;
BENCHMARK(BM_LoadPlaylistFileFirstEntry) SIZES;
BENCHMARK(BM_SavePlaylistFile) SIZES;
BENCHMARK(BM_Sort<sortByPath>)->Name("BM_SortByPath") SIZES;
BENCHMARK(BM_Sort<sortByFileName>)->Name("BM_SortByFileName") SIZES;
BENCHMARK(BM_ShufflePlaylist) SIZES;

} // namespace

// Supplies main, which reads the benchmark command-line flags and runs everything registered.
BENCHMARK_MAIN();
