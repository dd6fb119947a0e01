/*
 * Makes the tag reader from the sound module on the first read and keeps it. ready says whether a
 * read would not load the module just for tags.
 */
#include "desktop/TagReader.h"

#include "platform/ModuleLoader.h"
#include "playback/SoundModule.h"

#include <stdexcept>
#include <utility>

TagReader::TagReader(TagReading::Done done) : done_(std::move(done)) {}

TagReader::~TagReader() = default;

bool TagReader::ready() const
{
    return reader_ || moduleLoaded(kSoundModuleFile);
}

bool TagReader::read(const std::string& path)
{
    if (!reader_) {
        try {
            reader_ =
                moduleApi<SoundModule>(kSoundModuleFile, kSoundModuleEntry).makeTagReader(done_);
        } catch (const std::runtime_error&) {
            return false; // playing reports the missing module; the desktop shows no tags
        }
    }
    reader_->read(path);
    return true;
}
