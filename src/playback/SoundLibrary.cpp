/*
 * Loads the sound module on first use through its exported entry function, and rejects a null
 * result.
 */
#include "playback/SoundLibrary.h"

#include "platform/ModuleLoader.h"

#include <stdexcept>

namespace
{

const SoundModule* load()
{
    using Entry = const SoundModule* (*)();
    const auto entry = reinterpret_cast<Entry>(moduleEntry(kSoundModuleFile, kSoundModuleEntry));
    const SoundModule* module = entry();
    if (!module)
        throw std::runtime_error("Tamboro's sound module gave nothing to play with");
    return module;
}

} // namespace

const SoundModule& soundModule()
{
    // A throwing load leaves this static uninitialised, so the next call loads again.
    static const SoundModule* const kModule = load();
    return *kModule;
}
