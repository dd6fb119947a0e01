/*
 * Keeps two names for each stream URL, the playlist's and the station's, and announces through
 * changed only when a stored name really differs. Every setter goes through put. It creates an
 * entry only for a non-empty name and drops one once both its names are empty, so the map never
 * holds an empty pair. Readers prefer the playlist's name, then the station's, then a readable
 * host and path made from the URL. entryName uses that for stream entries and the file name for
 * the rest.
 */
#include "core/StreamNames.h"

#include "core/GlibHandles.h"
#include "core/StreamUrl.h"

#include <algorithm>
#include <string_view>
#include <utility>

void StreamNames::set(const std::string& url, std::string name)
{
    if (put(url, &Names::listed, std::move(name)))
        changed.emit();
}

void StreamNames::set(std::vector<StreamTitle> titles)
{
    bool any = false;
    for (StreamTitle& title : titles)
        any = put(title.url, &Names::listed, std::move(title.name)) || any;
    if (any)
        changed.emit();
}

void StreamNames::setStationName(const std::string& url, std::string name)
{
    if (put(url, &Names::station, std::move(name)))
        changed.emit();
}

bool StreamNames::put(const std::string& url, std::string Names::*which, std::string name)
{
    const auto it = names_.find(url);
    if (it == names_.end()) {
        if (name.empty())
            return false;
        // operator[] creates the entry with both names empty, then sets only the member chosen
        // through the member pointer.
        names_[url].*which = std::move(name);
        return true;
    }
    if (it->second.*which == name)
        return false;
    it->second.*which = std::move(name);
    // Erasing the entry once both names are empty keeps the map free of blank pairs. It also lets
    // the not-found branch above ignore an empty name.
    if (it->second.listed.empty() && it->second.station.empty())
        names_.erase(it);
    return true;
}

void StreamNames::forgetListed()
{
    bool any = false;
    for (auto it = names_.begin(); it != names_.end();) {
        any = any || !it->second.listed.empty();
        it->second.listed.clear();
        // erase hands back the following iterator, so the loop neither skips an entry nor touches
        // an erased one.
        it = it->second.station.empty() ? names_.erase(it) : std::next(it);
    }
    if (any)
        changed.emit();
}

std::string StreamNames::name(const std::string& url) const
{
    if (const auto it = names_.find(url); it != names_.end()) {
        if (!it->second.listed.empty())
            return it->second.listed;
        if (!it->second.station.empty())
            return it->second.station;
    }
    return streamHostAndPath(url);
}

std::unordered_map<std::string, std::string> StreamNames::allListed() const
{
    std::unordered_map<std::string, std::string> all;
    for (const auto& [url, names] : names_) {
        if (!names.listed.empty())
            all.emplace(url, names.listed);
    }
    return all;
}

std::string StreamNames::listed(const std::string& url) const
{
    const auto it = names_.find(url);
    return it == names_.end() ? std::string() : it->second.listed;
}

std::string streamHostAndPath(const std::string& url)
{
    std::string_view rest = url;
    const size_t scheme = rest.find("://");
    if (scheme != std::string_view::npos)
        rest.remove_prefix(scheme + 3);
    // The query and fragment are cut before host and path are split, so a '/' inside them is never
    // taken for the path.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string_view authority = rest.substr(0, rest.find('/'));
    std::string_view path = rest.substr(authority.size());
    // A password in the URL is nobody's business on the screen.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (path == "/")
        path = {};
    const std::string escaped(path);
    const GCharsPtr decoded(g_uri_unescape_string(escaped.c_str(), nullptr));
    // The decoded path is used only when decoding succeeded and gave no control character.
    // "/my%20radio" shows as "/my radio", but a path whose escapes decode to a line end keeps its
    // escaped form.
    const bool plain =
        decoded &&
        std::none_of(decoded.get(), decoded.get() + std::char_traits<char>::length(decoded.get()),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return std::string(authority) + (plain ? std::string(decoded.get()) : escaped);
}

std::string entryName(const Playlist& playlist, const StreamNames& names, int64_t n)
{
    // Anything outside the playlist's entries yields the empty text rather than reaching entry().
    if (!playlist.isEntry(n))
        return {};
    const std::string& entry = playlist.entry(n);
    return isStreamUrl(entry) ? names.name(entry) : playlist.entryFileName(n);
}
