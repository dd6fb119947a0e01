#pragma once
#include <string>

// Named text values in named sections. Every call goes to the store: nothing is cached.
class Settings
{
  public:
    virtual ~Settings() = default;
    // The stored text, or `def` when the section or the value is missing.
    virtual std::string readSetting(const std::string& section, const std::string& name,
                                    const std::string& def) = 0;
    // Replaces the value; dropped without notice when the section does not exist.
    virtual void writeSetting(const std::string& section, const std::string& name,
                              const std::string& value) = 0;
};
