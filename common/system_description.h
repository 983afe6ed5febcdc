#pragma once
// The description of this machine sent with error reports and written to the log header.
#include <string>
#include <vector>

std::string LanguageName();    // English name of the user's language; empty on failure
std::string CountryName();     // English name of the user's country; empty on failure
std::string LongDateFormat();  // the locale's long date picture
bool IsMetric();
// The language is exactly "Japanese", "Chinese", "Thai" or "Korean".
bool IsEastAsianLanguage();
// A stable identifier of this machine: its machine id hashed with the product's key (never the
// raw id); "0" when unavailable.
std::string ComputerId();
std::string ComputerName();
// Kernel release and distribution, e.g. "6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))".
std::string OsName();
std::string MobileOperator();  // always empty on a desktop
// Processors grouped by equal name in order of first appearance: "2x Name; ".
std::string ProcessorDescription();
std::string GroupProcessorNames(const std::vector<std::string>& names);
