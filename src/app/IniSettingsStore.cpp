#include "app/IniSettingsStore.h"

#include "core/GlibHandles.h"
#include "core/RegularFile.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

namespace
{

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Far beyond any settings file a person or the program writes (a few KiB); above it the file
// is taken as damaged rather than read into memory whole.
constexpr size_t kMaxSettingsBytes = size_t{1} << 20;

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

// What reading the settings file gave: the parsed keys, or why there are none.
struct Loaded {
    GKeyFilePtr keys;
    FileBytes read;       // the status and, for a node that is no file, its kind
    bool damaged = false; // there, but not an INI file of a sane size
};

// Loads the file with its comments kept, so a write does not strip what a user added by hand.
// Only a regular file of a sane size is read, so a FIFO or an endless device never holds up
// the start.
Loaded load(const std::filesystem::path& file)
{
    Loaded loaded;
    loaded.read = readRegularFile(file.string(), kMaxSettingsBytes);
    const ReadStatus status = loaded.read.status;
    if (status == ReadStatus::TooLarge || status == ReadStatus::NotText) {
        loaded.damaged = true;
    } else if (status == ReadStatus::Ok) {
        const std::string text = parsedText(loaded.read.bytes);
        loaded.keys.reset(g_key_file_new());
        if (!g_key_file_load_from_data(loaded.keys.get(), text.data(), text.size(),
                                       G_KEY_FILE_KEEP_COMMENTS, nullptr)) {
            loaded.keys.reset();
            loaded.damaged = true;
        }
    }
    loaded.read.bytes.clear();
    return loaded;
}

// Why a file that gave no keys cannot be written, for the user.
std::string loadFailure(const FileBytes& read)
{
    switch (read.status) {
    case ReadStatus::NotAFile:
        return notRegularReason(read.kind);
    case ReadStatus::TooLarge:
        return "It is too large";
    case ReadStatus::Ok:
    case ReadStatus::NotText:
        return "It is not a settings file";
    case ReadStatus::Missing:
        return g_strerror(ENOENT);
    case ReadStatus::OpenFailed:
    case ReadStatus::ReadFailed:
        break;
    }
    return g_strerror(read.error != 0 ? read.error : EIO);
}

// The file's identity and last change: while it stays the same, the parsed keys stay good.
FileStamp stampOf(const std::filesystem::path& file)
{
    struct stat st {
    };
    if (::stat(file.c_str(), &st) != 0)
        return {};
    return {st.st_dev,          st.st_ino,         st.st_size,        st.st_mtim.tv_sec,
            st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

// Replaces the file whole, through a link to the file it names, never through to a device.
bool save(GKeyFile* keys, const std::filesystem::path& file, std::string* why = nullptr)
{
    gsize length = 0;
    const GCharsPtr data(g_key_file_to_data(keys, &length, nullptr));
    std::string reason = replaceRegularFile(file.string(), std::string_view(data.get(), length));
    if (reason.empty())
        return true;
    if (why)
        *why = std::move(reason);
    return false;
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

GKeyFile* IniSettingsStore::keys(FileBytes* failure)
{
    const FileStamp stamp = stampOf(file_);
    if (keys_ && stamp.known() && stamp == stamp_)
        return keys_.get();
    Loaded loaded = load(file_);
    keys_ = std::move(loaded.keys);
    stamp_ = keys_ ? stamp : FileStamp{};
    if (!keys_ && failure)
        *failure = std::move(loaded.read);
    return keys_.get();
}

std::string IniSettingsStore::readSetting(const std::string& section, const std::string& name,
                                          const std::string& def)
{
    GKeyFile* const parsed = keys();
    if (!parsed)
        return def;
    // get_value gives the raw bytes; get_string would reject text that is not UTF-8.
    const GCharsPtr value(g_key_file_get_value(parsed, section.c_str(), name.c_str(), nullptr));
    return value ? std::string(value.get()) : def;
}

void IniSettingsStore::writeSetting(const std::string& section, const std::string& name,
                                    const std::string& value)
{
    FileBytes failure;
    GKeyFile* const parsed = keys(&failure);
    if (!parsed) {
        if (failure.status != ReadStatus::Missing)
            tellFailure(loadFailure(failure));
        return;
    }
    if (!g_key_file_has_group(parsed, section.c_str()))
        return;
    g_key_file_set_value(parsed, section.c_str(), name.c_str(), value.c_str());
    std::string why;
    if (!save(parsed, file_, &why)) {
        keys_.reset(); // the file still holds the old value
        tellFailure(why);
        return;
    }
    stamp_ = stampOf(file_);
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
    std::string why;
    const std::filesystem::path target = followLinks(file.string(), why);
    if (target.empty()) {
        result.existed = true;
        result.error = why;
        return result;
    }
    struct stat st {
    };
    if (::lstat(target.c_str(), &st) == 0) {
        result.existed = true;
        // A FIFO, device or folder is never read, replaced or moved.
        if (!S_ISREG(st.st_mode)) {
            result.notAFile = nodeKindName(st.st_mode);
            return result;
        }
        Loaded loaded = load(target);
        if (loaded.keys) {
            for (const std::string& section : settingsSections()) {
                if (!g_key_file_has_group(loaded.keys.get(), section.c_str())) {
                    addEmptyGroup(loaded.keys.get(), section);
                    result.addedSections.push_back(section);
                }
            }
            if (!result.addedSections.empty() && !save(loaded.keys.get(), target, &result.error))
                result.addedSections.clear();
            return result;
        }
        // Only a file that is there but not an INI file is moved aside; one we merely
        // cannot read (permissions) is left alone, and reads then give the defaults.
        if (!loaded.damaged)
            return result;
        std::error_code ec;
        result.damagedCopy = moveAside(target, ec);
        if (ec) {
            result.damagedCopy.clear();
            result.error = ec.message();
            return result;
        }
    }

    std::error_code ec;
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
    if (!result.notAFile.empty())
        return "The settings file " + file.string() + " is " + result.notAFile +
               ", not a regular file. It was left as it is; the default settings are used and "
               "will not be kept.";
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
