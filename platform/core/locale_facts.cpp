/*
 * Answers the locale questions through Qt's system locale and the machine questions from Linux
 * sources: files under /etc and /proc, gethostname, uname and the interface list. Each function
 * stands alone and queries its source again on every call. A missing file or a failed call gives
 * an empty string, false or a fallback name, never an error.
 */
#include "platform/core/locale_facts.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QLocale>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// The file is read through its stream buffer to the end rather than by its size, so /proc files
// come through whole; a file that cannot be opened gives an empty string.
std::string ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

std::string LocaleLanguageName() {
    const QLocale locale = QLocale::system();
    // The C (POSIX) locale has no language of its own, so it is reported as English.
    if (locale.language() == QLocale::C) return "English";
    return QLocale::languageToString(locale.language()).toStdString();
}

std::string LocaleCountryName() {
    const QLocale locale = QLocale::system();
    // Without a known territory (as in the C locale) the result is empty rather than Qt's name for
    // "any territory".
    if (locale.territory() == QLocale::AnyTerritory) return {};
    return QLocale::territoryToString(locale.territory()).toStdString();
}

std::string LocaleCountryCode() {
    const QLocale locale = QLocale::system();
    if (locale.territory() == QLocale::AnyTerritory) return {};
    // Qt gives the two-letter code, e.g. Germany gives "DE".
    return QLocale::territoryToCode(locale.territory()).toStdString();
}

std::string LocaleLongDateFormat() {
    // Qt's picture letters for the day, month and year match the header's picture syntax.
    return QLocale::system().dateFormat(QLocale::LongFormat).toStdString();
}

std::string LocaleShortDateFormat() {
    return QLocale::system().dateFormat(QLocale::ShortFormat).toStdString();
}

bool LocaleIsMetric() {
    // Only the US imperial system counts as non-metric here; a locale on the UK imperial system
    // reports true.
    return QLocale::system().measurementSystem() != QLocale::ImperialUSSystem;
}

std::string LocaleDayName(int dayOfWeek, bool longForm) {
    const auto format = longForm ? QLocale::LongFormat : QLocale::ShortFormat;
    // Qt numbers the days 1 = Monday .. 7 = Sunday as the header does, so dayOfWeek passes through
    // unchanged.
    return QLocale::system().dayName(dayOfWeek, format).toStdString();
}

std::string LocaleMonthName(int month, bool longForm, bool genitive) {
    const QLocale locale = QLocale::system();
    const auto format = longForm ? QLocale::LongFormat : QLocale::ShortFormat;
    // monthName gives the form used in dates (genitive where the language has one, "января"),
    // standaloneMonthName the form used alone ("январь").
    return (genitive ? locale.monthName(month, format) : locale.standaloneMonthName(month, format))
        .toStdString();
}

std::string Sha256Hex(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::string MachineId() {
    std::string id = ReadText("/etc/machine-id");
    // When /etc/machine-id is missing or empty, the D-Bus copy is read instead.
    if (id.empty()) id = ReadText("/var/lib/dbus/machine-id");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
}

std::string HostName() {
    char name[256] = {};
    // One byte less than the zero-filled buffer is passed, so even a name cut off at 255 bytes
    // stays terminated.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string KernelRelease() {
    utsname u{};
    return uname(&u) == 0 ? std::string(u.release) : std::string();
}

std::string DistributionName() {
    std::istringstream in(ReadText("/etc/os-release"));
    for (std::string line; std::getline(in, line);) {
        // A prefix test: only lines that start with the key are looked at.
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // 12 is the length of "PRETTY_NAME=".
        std::string value = line.substr(12);
        // A quoted value loses its quotes: "\"Fedora Linux\"" becomes "Fedora Linux".
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // An empty value keeps the search going, and "Linux" is returned when nothing else is
        // found.
        if (!value.empty()) return value;
    }
    return "Linux";
}

std::string CpuInfoText() {
    return ReadText("/proc/cpuinfo");
}
std::string MemInfoText() {
    return ReadText("/proc/meminfo");
}

bool NetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // An interface appears once per address; one entry that is up, running and not loopback is
    // enough for true.
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
            !(a->ifa_flags & IFF_LOOPBACK))
            up = true;
    freeifaddrs(list);
    return up;
}

}  // namespace platform
