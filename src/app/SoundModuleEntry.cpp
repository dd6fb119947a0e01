// The entry point of libtamboro-sound.so: the parts that need GStreamer and the sound server.
#include "desktop/DiscovererTagReader.h"
#include "playback/GstPlayerEngine.h"
#include "playback/SoundModule.h"

#include <QThread>

#include <stdexcept>

namespace
{

std::unique_ptr<PlayerEngine> makeEngine(QThread* home)
{
    auto engine = std::make_unique<GstPlayerEngine>();
    try {
        engine->pipeline();
    } catch (const std::runtime_error&) {
        // Told as before: by the first file, which asks for the pipeline again.
    }
    engine->moveToThread(home);
    return engine;
}

std::unique_ptr<TagReading> makeTagReader(TagReading::Done done)
{
    return std::make_unique<DiscovererTagReader>(std::move(done));
}

} // namespace

extern "C" __attribute__((visibility("default"))) const SoundModule* tamboroSoundModule()
{
    static const SoundModule kModule{&makeEngine, &makeTagReader};
    return &kModule;
}
