#pragma once
#include "core/Settings.h"

#include <filesystem>
#include <string>
#include <vector>

// The per-user INI file, read and written through GLib's GKeyFile.
// Sections are opened, never created; every write replaces the file atomically.
class IniSettingsStore final : public Settings
{
  public:
    explicit IniSettingsStore(std::filesystem::path file);

    std::string readSetting(const std::string& section, const std::string& name,
                            const std::string& def) override;
    void writeSetting(const std::string& section, const std::string& name,
                      const std::string& value) override;

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
};

// $XDG_CONFIG_HOME/Quorvane/Tamboro.ini, with ~/.config when the variable is unset or empty.
std::filesystem::path defaultSettingsFile();

// Every section the program reads or writes, in the order the file lists them.
const std::vector<std::string>& settingsSections();

struct SettingsSetupResult {
    bool created = false;              // the file did not exist and was made
    std::filesystem::path damagedCopy; // where an unreadable file was moved, if it was
    std::string error;                 // why the file could not be made, if it could not
};

// First-run setup: makes the store file with every section, empty, when there is no file at all.
// A file GKeyFile cannot parse is renamed aside (never deleted) and a fresh one made.
SettingsSetupResult ensureSettingsFile(const std::filesystem::path& file);
