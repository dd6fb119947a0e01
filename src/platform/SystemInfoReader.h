#pragma once
#include "core/SystemInfo.h"

#include <QLocale>

// The country and the language of a locale by their English names; "unknown" for what the
// locale does not name (the C locale, no territory).
struct LocaleNames {
    std::string country;
    std::string language;
};
LocaleNames namesOfLocale(const QLocale& locale);

// The system as the error report shows it: the name from os-release, the version from
// the kernel's release (uname), the country and language of the user's locale.
SystemInfo readSystemInfo();
