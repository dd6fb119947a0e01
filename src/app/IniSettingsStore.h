#pragma once
#include "core/Notifier.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"

#include "core/GlibHandles.h"
#include "core/RegularFile.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

// Which file, and when it last changed: enough to tell that a parsed copy is still good.
struct FileStamp {
    unsigned long long device = 0, inode = 0;
    long long size = -1, modifiedSeconds = 0, modifiedNanoseconds = 0, changedSeconds = 0,
              changedNanoseconds = 0;
    bool known() const { return size >= 0; }
    bool operator==(const FileStamp&) const = default;
};

// The per-user INI file, read and written through GLib's GKeyFile.
// Sections are opened, never created; every write replaces the file atomically. A file that
// is a symbolic link is written through to the file it points to.
class IniSettingsStore final : public Settings
{
  public:
    // `notifier` tells the user when a write cannot reach the file.
    IniSettingsStore(std::filesystem::path file, Notifier& notifier);

    std::string readSetting(const std::string& section, const std::string& name,
                            const std::string& def) override;
    // A file that is not there (the store was never made) drops the write quietly, as a
    // missing section does; any other failure is told to the user once per run.
    void writeSetting(const std::string& section, const std::string& name,
                      const std::string& value) override;

    const std::filesystem::path& file() const { return file_; }
    // The user already heard at start that settings will not be kept: later failed writes
    // stay quiet.
    void markFailureTold() { failureTold_ = true; }

  private:
    // The parsed file, parsed again only when the file changed since (by its stamp), so a
    // start that reads many settings parses the file once. Null when it cannot be read; then
    // `failure` (when given) says why.
    GKeyFile* keys(FileBytes* failure = nullptr);
    void tellFailure(const std::string& reason);

    std::filesystem::path file_;
    GKeyFilePtr keys_;
    FileStamp stamp_;
    Notifier& notifier_;
    bool failureTold_ = false;
};

// $XDG_CONFIG_HOME/Quorvane/Tamboro.ini, with ~/.config when the variable is unset, empty or
// not an absolute path (the XDG base directory rules ignore relative ones).
std::filesystem::path defaultSettingsFile();

struct SettingsSetupResult {
    bool created = false;                   // the file did not exist and was made
    std::vector<std::string> addedSections; // sections an existing file lacked, now added
    std::filesystem::path damagedCopy;      // where an unreadable file was moved, if it was
    std::string notAFile;                   // what the name is when it is no regular file
    bool existed = false;                   // the file was there before the setup step
    std::string error;                      // why the file could not be made or completed
};

// First-run setup, the only code that creates sections: makes the store file with every
// section, empty, when there is no file at all, and adds the sections an existing file lacks.
// A file GKeyFile cannot parse is renamed aside (never deleted) and a fresh one made.
SettingsSetupResult ensureSettingsFile(const std::filesystem::path& file);

// What the user is told after the setup step; empty when there is nothing to tell.
std::string settingsSetupMessage(const std::filesystem::path& file,
                                 const SettingsSetupResult& result);

// The text told when the settings file cannot be written.
std::string settingsWriteFailureMessage(const std::filesystem::path& file,
                                        const std::string& reason);

// Where a damaged file is kept: its own name with ".damaged-" and the local time it was found,
// written so a person can read it and a file name can hold it (2026-12-13T01-02-03).
std::filesystem::path damagedCopyName(const std::filesystem::path& file, const std::tm& localTime);
