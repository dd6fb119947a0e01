#pragma once
#include "core/TrackTags.h"

#include <memory>
#include <string>

// Reads tags through the sound module's reader, made with the first file asked for; while
// the module cannot be loaded, files simply have no tags.
class TagReader
{
  public:
    explicit TagReader(TagReading::Done done);
    ~TagReader();
    TagReader(const TagReader&) = delete;
    TagReader& operator=(const TagReader&) = delete;

    // Tags are read once the sound module is in, for a song that plays or played: reading
    // them earlier would map the whole sound stack into a player that sits idle.
    bool ready() const;
    // False when the module cannot be loaded: no answer comes.
    bool read(const std::string& path);

  private:
    TagReading::Done done_;
    std::unique_ptr<TagReading> reader_;
};
