/*
 * Builds the list of distinct sections in setting::kAll once, on the first call, each in the place
 * where it first appears.
 */
#include "core/SettingKeys.h"

#include <algorithm>

const std::vector<std::string>& settingsSections()
{
    static const std::vector<std::string> kSections = [] {
        std::vector<std::string> sections;
        for (const SettingKey* key : setting::kAll) {
            // A linear search does here, since kAll holds 19 keys.
            if (std::find(sections.begin(), sections.end(), key->section) == sections.end())
                sections.emplace_back(key->section);
        }
        return sections;
    }();
    return kSections;
}
