/*
 * Gathers system facts into a SystemInfo: the name from os-release text, the kernel version from
 * uname's release string, and the locale's country and language names.
 */
#include "platform/SystemInfoReader.h"

#include "platform/OsRelease.h"

#include <sys/utsname.h>

#include <fstream>
#include <iterator>

namespace
{

std::string readWholeFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty string, which readSystemInfo reads as absent.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

LocaleNames namesOfLocale(const QLocale& locale)
{
    LocaleNames names{"unknown", "unknown"};
    if (locale.territory() != QLocale::AnyTerritory)
        names.country = QLocale::territoryToString(locale.territory()).toStdString();
    if (locale.language() != QLocale::C && locale.language() != QLocale::AnyLanguage)
        names.language = QLocale::languageToString(locale.language()).toStdString();
    return names;
}

SystemInfo readSystemInfo()
{
    SystemInfo info;
    // os-release(5): /etc first, the vendor's copy when /etc has none.
    std::string osRelease = readWholeFile("/etc/os-release");
    if (osRelease.empty())
        osRelease = readWholeFile("/usr/lib/os-release");
    info.name = osReleaseName(osRelease);

    utsname uts{};
    if (uname(&uts) == 0) {
        // The kernel's sysname stands in only when os-release gave no name, as when both files are
        // missing or name neither key.
        if (info.name.empty())
            info.name = uts.sysname;
        // When uname fails, the version fields keep what a default-constructed SystemInfo holds.
        const KernelVersion v = parseKernelRelease(uts.release);
        info.major = v.major;
        info.minor = v.minor;
        info.build = v.build;
    }

    const LocaleNames names = namesOfLocale(QLocale::system());
    info.country = names.country;
    info.language = names.language;
    return info;
}
