// The playlist editor's list at 1,000, 10,000 and 100,000 entries: a refresh that keeps the
// selection, and a scroll through the whole list, on the offscreen platform.
#include "editor/PlaylistEditor.h"

#include "support/Fakes.h"

#include <QApplication>
#include <QScrollBar>
#include <QTreeView>

#include <benchmark/benchmark.h>

namespace
{

struct Editor {
    FakeCore fake;
    NoDialogs dialogs;
    PlaylistEditor form{fake.core, dialogs};

    std::vector<std::string> paths;

    explicit Editor(int64_t n)
    {
        for (int64_t i = 0; i < n; ++i)
            paths.push_back("/music/artist" + std::to_string(i % 100) + "/track" +
                            std::to_string(i) + ".mp3");
        fake.playlist.assign(paths);
        fake.playlist.setCurrentIndex(3);
        form.showAndRaise();
        form.selectPlaylistItem(static_cast<int32_t>(n / 2));
        QApplication::processEvents();
    }
};

// A new playlist of the same size (a load, a sort, a shuffle) and its painting.
void BM_ReplaceThePlaylist(benchmark::State& state)
{
    Editor editor(state.range(0));
    for (auto _ : state) {
        editor.fake.playlist.assign(editor.paths);
        editor.form.playlistView()->viewport()->repaint();
    }
}
BENCHMARK(BM_ReplaceThePlaylist)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One entry moved up and back (the editor's Up and Down) and the painting: one row each time,
// whatever the size of the playlist.
void BM_MoveOneEntry(benchmark::State& state)
{
    Editor editor(state.range(0));
    const auto middle = static_cast<int32_t>(state.range(0) / 2);
    for (auto _ : state) {
        editor.fake.playlist.swap(middle, middle + 1);
        editor.form.playlistView()->viewport()->repaint();
    }
}
BENCHMARK(BM_MoveOneEntry)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One page down and its painting, as a user scrolling the list sees it.
void BM_ScrollOnePage(benchmark::State& state)
{
    Editor editor(state.range(0));
    QScrollBar* bar = editor.form.playlistView()->verticalScrollBar();
    for (auto _ : state) {
        bar->triggerAction(bar->value() >= bar->maximum() ? QAbstractSlider::SliderToMinimum
                                                          : QAbstractSlider::SliderPageStepAdd);
        editor.form.playlistView()->viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollOnePage)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
