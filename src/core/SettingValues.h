#pragma once
#include "core/Settings.h"

#include <optional>
#include <string>

// A setting's text read as a number: optional blanks around an optionally signed decimal
// number with a "." fraction. Anything else, the empty text included, is no number.
std::optional<double> parseNumber(const std::string& text);

// The stored value as a number. A stored text that is no number counts as absent, so a
// damaged or hand-edited file can never keep the program from starting.
double readNumberSetting(Settings& settings, const std::string& section, const std::string& name,
                         const std::string& def);

// As a truth value: 0 is false, any other number true.
bool readTruthSetting(Settings& settings, const std::string& section, const std::string& name,
                      const std::string& def);
