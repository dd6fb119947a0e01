#pragma once
#include "core/SettingKeys.h"
#include "core/Settings.h"

#include <cstdint>
#include <optional>
#include <string>

// A setting's text read as a number: optional blanks around an optionally signed decimal
// number with a "." fraction. Anything else, the empty text included, is no number.
std::optional<double> parseNumber(const std::string& text);

// The stored number as the setting takes it: rounded when whole, and within its range, or
// brought to the range's nearer end where the setting says so. Nothing when the value is
// missing, no number, or out of range: a damaged or hand-edited file can never keep the
// program from starting.
std::optional<double> readStoredNumber(Settings& settings, const SettingKey& key);

// The stored number, or the setting's default where readStoredNumber gives nothing.
double readNumber(Settings& settings, const SettingKey& key);
// As a whole number, for the whole settings.
int32_t readWhole(Settings& settings, const SettingKey& key);
// As a truth value: 0 is false, any other number true.
bool readBool(Settings& settings, const SettingKey& key);

// The stored text as it is, or the setting's default when nothing is stored.
std::string readText(Settings& settings, const SettingKey& key);
void writeText(Settings& settings, const SettingKey& key, const std::string& text);
// The decimal text of the number.
void writeWhole(Settings& settings, const SettingKey& key, int32_t value);
// "-1" for true and "0" for false, the program's stored truth values.
void writeBool(Settings& settings, const SettingKey& key, bool value);
