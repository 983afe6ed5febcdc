#pragma once
// Size and version texts.
#include <cstdint>
#include <string>

// "1.50 KB": whole part, then "." and two-digit hundredths when the unit is not bytes and the
// hundredths are not zero, then the unit's suffix (a null suffix adds nothing).
std::string FormatByteSize(uint32_t bytes, const char* byteSuffix, const char* kiloSuffix,
                           const char* megaSuffix);
// True when version a ("1.0.2.0") is greater than b, comparing up to four dot-separated numbers.
bool IsNewerVersion(const std::string& a, const std::string& b);
// Removes everything up to and including the last '/' (a '/' at position 0 does not count).
void FileNameFromUrl(std::string& url);
