#include "app/IniSettingsStore.h"

#include <glib.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace
{

struct KeyFileDeleter {
    void operator()(GKeyFile* f) const { g_key_file_free(f); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileDeleter>;

struct ErrorDeleter {
    void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorDeleter>;

// Loads the file with its comments kept, so a write does not strip what a user added by hand.
KeyFilePtr load(const std::filesystem::path& file, ErrorPtr* error = nullptr)
{
    KeyFilePtr keys(g_key_file_new());
    GError* raw = nullptr;
    if (!g_key_file_load_from_file(keys.get(), file.c_str(), G_KEY_FILE_KEEP_COMMENTS, &raw)) {
        if (error)
            error->reset(raw);
        else if (raw)
            g_error_free(raw);
        return nullptr;
    }
    return keys;
}

// g_file_set_contents writes a temporary file beside the target and renames it over the target.
bool save(GKeyFile* keys, const std::filesystem::path& file, std::string* why = nullptr)
{
    gsize length = 0;
    std::unique_ptr<gchar, decltype(&g_free)> data(g_key_file_to_data(keys, &length, nullptr),
                                                   g_free);
    GError* raw = nullptr;
    if (!g_file_set_contents(file.c_str(), data.get(), static_cast<gssize>(length), &raw)) {
        ErrorPtr err(raw);
        if (why)
            *why = err ? err->message : "unknown error";
        return false;
    }
    return true;
}

} // namespace

IniSettingsStore::IniSettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

std::string IniSettingsStore::readSetting(const std::string& section, const std::string& name,
                                          const std::string& def)
{
    KeyFilePtr keys = load(file_);
    if (!keys)
        return def;
    // get_value gives the raw bytes; get_string would reject text that is not UTF-8.
    gchar* value = g_key_file_get_value(keys.get(), section.c_str(), name.c_str(), nullptr);
    if (!value)
        return def;
    std::string result(value);
    g_free(value);
    return result;
}

void IniSettingsStore::writeSetting(const std::string& section, const std::string& name,
                                    const std::string& value)
{
    KeyFilePtr keys = load(file_);
    if (!keys || !g_key_file_has_group(keys.get(), section.c_str()))
        return;
    g_key_file_set_value(keys.get(), section.c_str(), name.c_str(), value.c_str());
    save(keys.get(), file_);
}

std::filesystem::path defaultSettingsFile()
{
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : g_get_home_dir()) / ".config";
    }
    return base / "Quorvane" / "Tamboro.ini";
}

const std::vector<std::string>& settingsSections()
{
    static const std::vector<std::string> kSections = {
        "Global",        "Window",         "Options",       "Hotkeys",           "Hotkeys\\Play",
        "Hotkeys\\Stop", "Hotkeys\\Pause", "Hotkeys\\Next", "Hotkeys\\Previous",
    };
    return kSections;
}

SettingsSetupResult ensureSettingsFile(const std::filesystem::path& file)
{
    SettingsSetupResult result;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        ErrorPtr error;
        if (load(file, &error))
            return result;
        // Only a file that is there but not an INI file is moved aside; one we merely
        // cannot read (permissions) is left alone, and reads then give the defaults.
        if (!error || error->domain != G_KEY_FILE_ERROR)
            return result;
        const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(stamp);
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            result.error = ec.message();
            return result;
        }
        result.damagedCopy = aside;
    }

    std::filesystem::create_directories(file.parent_path(), ec);
    KeyFilePtr keys(g_key_file_new());
    // GKeyFile has no call that adds an empty group: adding and removing a key leaves one.
    for (const std::string& section : settingsSections()) {
        g_key_file_set_value(keys.get(), section.c_str(), "_", "");
        g_key_file_remove_key(keys.get(), section.c_str(), "_", nullptr);
    }
    if (save(keys.get(), file, &result.error))
        result.created = true;
    return result;
}
