/*
 * Gathers facts about this machine: locale names and formats, a hashed machine identifier, host
 * and OS names, and a summary of the processors listed in the CPU info text. Most functions pass
 * straight through to the platform layer.
 */
#include "common/system_description.h"

#include <sstream>

#include "platform/core/locale_facts.h"

std::string LanguageName() {
    return platform::LocaleLanguageName();
}
std::string CountryName() {
    return platform::LocaleCountryName();
}
std::string LongDateFormat() {
    return platform::LocaleLongDateFormat();
}
bool IsMetric() {
    return platform::LocaleIsMetric();
}

bool IsEastAsianLanguage() {
    const std::string name = LanguageName();
    // Compared exactly, so any longer or differently written name does not match.
    return name == "Japanese" || name == "Chinese" || name == "Thai" || name == "Korean";
}

std::string ComputerId() {
    const std::string id = platform::MachineId();
    if (id.empty()) return "0";
    // The raw id is hashed with a fixed prefix and only the first 32 hex digits are kept, so
    // reports never carry the id itself.
    return platform::Sha256Hex("Quorvane Nimbrelle:" + id).substr(0, 32);
}

std::string ComputerName() {
    return platform::HostName();
}

std::string OsName() {
    const std::string release = platform::KernelRelease();
    // Without a kernel release there is no OS name at all, even when a distribution name is known.
    if (release.empty()) return {};
    return release + " (" + platform::DistributionName() + ")";
}

std::string MobileOperator() {
    return {};
}

std::string GroupProcessorNames(const std::vector<std::string>& names) {
    // Each pass takes the first remaining name, counts its copies and keeps the others, in order,
    // for the next pass. {A, B, A} gives "2x A; 1x B; ", and an empty list gives "".
    std::vector<std::string> rest = names;
    std::string text;
    while (!rest.empty()) {
        const std::string first = rest.front();
        size_t count = 0;
        std::vector<std::string> others;
        for (const auto& n : rest) {
            if (n == first)
                ++count;
            else
                others.push_back(n);
        }
        text += std::to_string(count) + "x " + first + "; ";
        rest.swap(others);
    }
    return text;
}

std::string ProcessorDescription() {
    std::vector<std::string> names;
    std::istringstream in(platform::CpuInfoText());
    for (std::string line; std::getline(in, line);) {
        // Only lines that begin with "model name" are counted.
        if (line.rfind("model name", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(colon + 1);
        const auto first = name.find_first_not_of(" \t");
        // A value made only of blanks still counts, as an empty name.
        names.push_back(first == std::string::npos ? std::string() : name.substr(first));
    }
    return GroupProcessorNames(names);
}
