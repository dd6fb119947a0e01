#include "platform/SystemInfoReader.h"

#include "platform/OsRelease.h"

#include <sys/utsname.h>

#include <fstream>
#include <iterator>

namespace {

std::string ReadWholeFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

LocaleNames NamesOfLocale(const QLocale& locale)
{
    LocaleNames names{"unknown", "unknown"};
    if (locale.territory() != QLocale::AnyTerritory)
        names.Country = QLocale::territoryToString(locale.territory()).toStdString();
    if (locale.language() != QLocale::C && locale.language() != QLocale::AnyLanguage)
        names.Language = QLocale::languageToString(locale.language()).toStdString();
    return names;
}

SystemInfo ReadSystemInfo()
{
    SystemInfo info;
    // os-release(5): /etc first, the vendor's copy when /etc has none.
    std::string osRelease = ReadWholeFile("/etc/os-release");
    if (osRelease.empty())
        osRelease = ReadWholeFile("/usr/lib/os-release");
    info.Name = OsReleaseName(osRelease);

    utsname uts{};
    if (uname(&uts) == 0) {
        if (info.Name.empty())
            info.Name = uts.sysname;
        const KernelVersion v = ParseKernelRelease(uts.release);
        info.Major = v.Major;
        info.Minor = v.Minor;
        info.Build = v.Build;
    }

    const LocaleNames names = NamesOfLocale(QLocale::system());
    info.Country = names.Country;
    info.Language = names.Language;
    return info;
}
