#include "app/IniSettingsStore.h"

#include "core/GlibHandles.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <system_error>

namespace
{

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMostLinks = 40;

// The reason of a file error, in the system's own words. GLib's messages name the temporary
// file a write went through, which means nothing to the user, so only the error number is used.
std::string reasonOf(const GError* error)
{
    if (!error)
        return g_strerror(EIO);
    if (error->domain != G_FILE_ERROR)
        return error->message;
    static constexpr std::pair<GFileError, int> kErrnoOf[] = {
        {G_FILE_ERROR_EXIST, EEXIST}, {G_FILE_ERROR_ISDIR, EISDIR},
        {G_FILE_ERROR_ACCES, EACCES}, {G_FILE_ERROR_NAMETOOLONG, ENAMETOOLONG},
        {G_FILE_ERROR_NOENT, ENOENT}, {G_FILE_ERROR_NOTDIR, ENOTDIR},
        {G_FILE_ERROR_NXIO, ENXIO},   {G_FILE_ERROR_NODEV, ENODEV},
        {G_FILE_ERROR_ROFS, EROFS},   {G_FILE_ERROR_TXTBSY, ETXTBSY},
        {G_FILE_ERROR_FAULT, EFAULT}, {G_FILE_ERROR_LOOP, ELOOP},
        {G_FILE_ERROR_NOSPC, ENOSPC}, {G_FILE_ERROR_NOMEM, ENOMEM},
        {G_FILE_ERROR_MFILE, EMFILE}, {G_FILE_ERROR_NFILE, ENFILE},
        {G_FILE_ERROR_BADF, EBADF},   {G_FILE_ERROR_INVAL, EINVAL},
        {G_FILE_ERROR_PIPE, EPIPE},   {G_FILE_ERROR_AGAIN, EAGAIN},
        {G_FILE_ERROR_INTR, EINTR},   {G_FILE_ERROR_IO, EIO},
        {G_FILE_ERROR_PERM, EPERM},   {G_FILE_ERROR_NOSYS, ENOSYS},
    };
    for (const auto& [code, number] : kErrnoOf) {
        if (error->code == code)
            return g_strerror(number);
    }
    // An error number GLib has no code for: its message ends in the system's words.
    const std::string_view message = error->message;
    const auto colon = message.rfind(": ");
    return std::string(colon == std::string_view::npos ? message : message.substr(colon + 2));
}

// A missing file, or a folder on its way that is not there: the store was never made.
bool isMissing(const GError* error)
{
    return error && error->domain == G_FILE_ERROR &&
           (error->code == G_FILE_ERROR_NOENT || error->code == G_FILE_ERROR_NOTDIR);
}

// The text GKeyFile parses. A byte-order mark is no part of the first group's name. Blank
// lines go: GKeyFile keeps them as comments and puts new keys after them, so each write would
// leave one more; it separates the groups with one blank line itself.
std::string parsedText(std::string_view text)
{
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    std::string kept;
    kept.reserve(text.size());
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        kept.append(line);
        kept.push_back('\n');
    }
    return kept;
}

// Loads the file with its comments kept, so a write does not strip what a user added by hand.
GKeyFilePtr load(const std::filesystem::path& file, GErrorPtr* error = nullptr)
{
    GErrorPtr failure;
    GCharsPtr contents;
    gsize length = 0;
    GKeyFilePtr keys;
    if (g_file_get_contents(file.c_str(), outPtr(contents), &length, outPtr(failure))) {
        const std::string text = parsedText(std::string_view(contents.get(), length));
        keys.reset(g_key_file_new());
        if (!g_key_file_load_from_data(keys.get(), text.data(), text.size(),
                                       G_KEY_FILE_KEEP_COMMENTS, outPtr(failure)))
            keys.reset();
    }
    if (error)
        *error = std::move(failure);
    return keys;
}

// The file a write goes to: a symbolic link is followed to the file it names, so a settings
// file kept elsewhere (dotfiles in a repository) stays where it is and the link stays a link.
std::filesystem::path writtenFile(std::filesystem::path file)
{
    std::error_code ec;
    for (int hops = 0; hops < kMostLinks && std::filesystem::is_symlink(file, ec); ++hops) {
        const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
        if (ec)
            break;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

// g_file_set_contents writes a temporary file beside the target and renames it over the target.
bool save(GKeyFile* keys, const std::filesystem::path& file, std::string* why = nullptr)
{
    gsize length = 0;
    const GCharsPtr data(g_key_file_to_data(keys, &length, nullptr));
    GErrorPtr error;
    if (!g_file_set_contents(writtenFile(file).c_str(), data.get(), static_cast<gssize>(length),
                             outPtr(error))) {
        if (why)
            *why = reasonOf(error.get());
        return false;
    }
    return true;
}

// GKeyFile has no call that adds an empty group: adding and removing a key leaves one.
void addEmptyGroup(GKeyFile* keys, const std::string& section)
{
    g_key_file_set_value(keys, section.c_str(), "_", "");
    g_key_file_remove_key(keys, section.c_str(), "_", nullptr);
}

// Moves a file GKeyFile cannot parse aside, under a name no earlier copy has.
std::filesystem::path moveAside(const std::filesystem::path& file, std::error_code& ec)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path first = damagedCopyName(file, local);
    std::filesystem::path aside = first;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
        aside = first;
        aside += "-";
        aside += std::to_string(n);
    }
    std::filesystem::rename(file, aside, ec);
    return aside;
}

} // namespace

IniSettingsStore::IniSettingsStore(std::filesystem::path file, Notifier& notifier)
    : file_(std::move(file)), notifier_(notifier)
{
}

std::string IniSettingsStore::readSetting(const std::string& section, const std::string& name,
                                          const std::string& def)
{
    const GKeyFilePtr keys = load(file_);
    if (!keys)
        return def;
    // get_value gives the raw bytes; get_string would reject text that is not UTF-8.
    const GCharsPtr value(g_key_file_get_value(keys.get(), section.c_str(), name.c_str(), nullptr));
    return value ? std::string(value.get()) : def;
}

void IniSettingsStore::writeSetting(const std::string& section, const std::string& name,
                                    const std::string& value)
{
    GErrorPtr error;
    const GKeyFilePtr keys = load(file_, &error);
    if (!keys) {
        if (!isMissing(error.get()))
            tellFailure(reasonOf(error.get()));
        return;
    }
    if (!g_key_file_has_group(keys.get(), section.c_str()))
        return;
    g_key_file_set_value(keys.get(), section.c_str(), name.c_str(), value.c_str());
    std::string why;
    if (!save(keys.get(), file_, &why))
        tellFailure(why);
}

void IniSettingsStore::tellFailure(const std::string& reason)
{
    if (failureTold_)
        return;
    failureTold_ = true;
    notifier_.notify(settingsWriteFailureMessage(file_, reason));
}

std::filesystem::path defaultSettingsFile()
{
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : g_get_home_dir()) / ".config";
    }
    return base / "Quorvane" / "Tamboro.ini";
}

SettingsSetupResult ensureSettingsFile(const std::filesystem::path& file)
{
    SettingsSetupResult result;
    // A link is followed: a damaged file is kept beside the file it points to, and a fresh
    // one is made there.
    const std::filesystem::path target = writtenFile(file);
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) {
        result.existed = true;
        GErrorPtr error;
        if (const GKeyFilePtr keys = load(target, &error)) {
            for (const std::string& section : settingsSections()) {
                if (!g_key_file_has_group(keys.get(), section.c_str())) {
                    addEmptyGroup(keys.get(), section);
                    result.addedSections.push_back(section);
                }
            }
            if (!result.addedSections.empty() && !save(keys.get(), target, &result.error))
                result.addedSections.clear();
            return result;
        }
        // Only a file that is there but not an INI file is moved aside; one we merely
        // cannot read (permissions) is left alone, and reads then give the defaults.
        if (!error || error->domain != G_KEY_FILE_ERROR)
            return result;
        result.damagedCopy = moveAside(target, ec);
        if (ec) {
            result.damagedCopy.clear();
            result.error = ec.message();
            return result;
        }
    }

    std::filesystem::create_directories(target.parent_path(), ec);
    const GKeyFilePtr keys(g_key_file_new());
    for (const std::string& section : settingsSections())
        addEmptyGroup(keys.get(), section);
    if (save(keys.get(), target, &result.error))
        result.created = true;
    return result;
}

std::string settingsSetupMessage(const std::filesystem::path& file,
                                 const SettingsSetupResult& result)
{
    if (!result.damagedCopy.empty())
        return "The settings file was damaged. It was kept as " + result.damagedCopy.string() +
               " and the default settings are used.";
    if (result.error.empty())
        return {};
    if (result.existed)
        return settingsWriteFailureMessage(file, result.error);
    return "The settings file " + file.string() + " could not be created: " + result.error +
           ". Settings will not be kept.";
}

std::string settingsWriteFailureMessage(const std::filesystem::path& file,
                                        const std::string& reason)
{
    return "The settings file " + file.string() + " could not be written: " + reason +
           ". Settings will not be kept.";
}

std::filesystem::path damagedCopyName(const std::filesystem::path& file, const std::tm& localTime)
{
    char stamp[32];
    const size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%S", &localTime);
    std::filesystem::path copy = file;
    copy += ".damaged-" + std::string(stamp, length);
    return copy;
}
