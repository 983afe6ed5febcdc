/*
 * Builds the breadcrumb text for a city search and, when a search found nothing, writes a log line
 * through the sinks; it sends an error report only for a probe city, and which cities count
 * depends on whether the server is one of the two GisMeteo ones.
 */
#include "ui/settings/search_report.h"

std::string SearchData(const std::string& serverName, const std::string& text) {
    return serverName + ", '" + text + "'";
}

bool IsProbeCity(const std::string& serverName, const std::string& text) {
    static const char* const kRussian[] = {"Москва", "Киев", "Минск"};
    static const char* const kOthers[] = {"London", "Paris", "New York", "Berlin"};
    if (serverName == "GisMeteo" || serverName == "GisMeteo_WAP") {
        for (const char* city : kRussian)
            if (text == city) return true;
        return false;
    }
    for (const char* city : kOthers)
        if (text == city) return true;
    return false;
}

void OnEmptySearch(const std::string& serverName, const std::string& text,
                   const EmptySearchSinks& sinks) {
    // Either sink may be empty, and each is called only when it is set.
    if (IsProbeCity(serverName, text) && sinks.report)
        sinks.report("ERROR_CANT_FIND_CITY", SearchData(serverName, text), -666);
    if (sinks.log) sinks.log("ERROR:\tLocation(s) by string \"" + text + "\" not found!");
}
