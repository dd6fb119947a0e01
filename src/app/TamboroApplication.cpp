#include "app/TamboroApplication.h"

#include "app/ExitSignals.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Until the GStreamer engine is wired in, playback requests are taken and do nothing.
class SilentEngine final : public PlayerEngine {
public:
    void Play() override {}
    void Pause() override {}
    void Stop() override {}
    void SetFileName(const std::string&) override {}
    double CurrentPosition() override { return 0; }
    void SetCurrentPosition(double) override {}
    double Duration() override { return 0; }
    int32_t PlayState() override { return Stopped; }
    int32_t Volume() override { return volume_; }
    void SetVolume(int32_t v) override { volume_ = v; }
    int32_t Balance() override { return balance_; }
    void SetBalance(int32_t b) override { balance_ = b; }

private:
    int32_t volume_ = 0;
    int32_t balance_ = 0;
};

} // namespace

TamboroApplication::TamboroApplication(std::filesystem::path settingsFile)
    : settings_(std::move(settingsFile)),
      engine_(std::make_unique<SilentEngine>()),
      core_{state_, random_, settings_, *engine_, *this, *this, *this}
{
    exitSignals_ = std::make_unique<ExitSignals>([this] { Exit(); });
}

TamboroApplication::~TamboroApplication() = default;

void TamboroApplication::Start(const std::string& commandLine)
{
    Main(core_, *this, commandLine);
}

void TamboroApplication::Exit()
{
    if (exiting_)
        return;
    exiting_ = true;
    ExitProgram(*this);
}

void TamboroApplication::ShowSplash() {}
void TamboroApplication::LoadMainWindow() {}
void TamboroApplication::LoadTrayWindow() {}
void TamboroApplication::BuildTrayMenu() {}
void TamboroApplication::RegisterHotkeys() {}
void TamboroApplication::UnregisterHotkeys() {}
void TamboroApplication::LoadPlaylistFile(const std::string&) {}
void TamboroApplication::PlayIndex(int32_t) {}
void TamboroApplication::UnloadMainWindow() {}
void TamboroApplication::UnloadTrayWindow() {}

void TamboroApplication::EndProgram()
{
    QCoreApplication::exit(0);
}

void TamboroApplication::RebuildFilesMenu() {}
void TamboroApplication::RefreshPlaylistView() {}
bool TamboroApplication::MainWindowVisible() { return false; }
void TamboroApplication::SetMenuState(int32_t) {}

void TamboroApplication::Animate(const std::string& message)
{
    std::fprintf(stderr, "Tamboro: %s\n", message.c_str());
}

void TamboroApplication::ShowUnexpectedError(const UnexpectedError& error)
{
    std::fprintf(stderr, "Tamboro: unexpected error %d in %s: %s\n", error.Number,
                 error.Source.c_str(), error.Description.c_str());
    std::_Exit(1);
}
