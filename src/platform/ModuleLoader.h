#pragma once
#include <QFunctionPointer>

#include <stdexcept>
#include <string>

// Loads one of the program's own modules, parts it needs only now and then (the sound,
// the help viewer), so their libraries stay out of a program that does not use them. A
// module is looked for where it is installed (relative to the executable), then beside the
// executable, as in the build tree; it stays loaded for the rest of the run.
// Returns its entry point `entry`; throws std::runtime_error naming the places tried.
QFunctionPointer moduleEntry(const char* fileName, const char* entry);

// Whether a module was loaded already (by moduleEntry): what it links is mapped anyway.
bool moduleLoaded(const char* fileName);

// What a module's entry point answers: its table of makers, asked for once per run. Throws
// as moduleEntry does, and asks again on the next call after a failure.
template <class Api> const Api& moduleApi(const char* fileName, const char* entry)
{
    static const Api* const kApi = [&] {
        using Entry = const Api* (*)();
        const Api* api = reinterpret_cast<Entry>(moduleEntry(fileName, entry))();
        if (!api)
            throw std::runtime_error(std::string(fileName) + " gave nothing to work with");
        return api;
    }();
    return *kApi;
}
