#pragma once
// Facts of the user's locale and machine, as the error report and the settings defaults need
// them.
#include <cstdint>
#include <string>

namespace platform {

std::string LocaleLanguageName();     // English name of the user's language ("German")
std::string LocaleCountryName();      // English name of the user's country ("Germany")
std::string LocaleCountryCode();      // its ISO 3166 code ("DE"), empty when unknown
std::string LocaleLongDateFormat();   // picture with d, dd, ddd, dddd, M..MMMM, yy, yyyy
std::string LocaleShortDateFormat();  // the same letters, the locale's numeric form ("dd.MM.yy")
bool LocaleIsMetric();                // false only where the measurement system is US
// Day and month names of the user's locale. dayOfWeek 1 = Monday .. 7 = Sunday, month 1..12.
// A genitive month name is the form used next to a day number ("5 января").
std::string LocaleDayName(int dayOfWeek, bool longForm);
std::string LocaleMonthName(int month, bool longForm, bool genitive);
// Lower-case hexadecimal SHA-256 of the bytes.
std::string Sha256Hex(const std::string& bytes);

std::string MachineId();  // /etc/machine-id (raw; callers hash it), empty if none
std::string HostName();
std::string KernelRelease();     // "6.1.0-18-amd64"
std::string DistributionName();  // PRETTY_NAME of os-release, "Linux" when unknown
std::string CpuInfoText();       // /proc/cpuinfo as text
std::string MemInfoText();       // /proc/meminfo as text
bool NetworkInterfaceUp();       // an interface other than loopback is up

}  // namespace platform
