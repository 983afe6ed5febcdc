#pragma once
// What happens when a city search found nothing: a line in the program's log, and an error
// report when the text was one of the cities every service knows (the service's pages have
// then probably changed).
#include <functional>
#include <string>

struct EmptySearchSinks {
    std::function<void(const std::string& line)> log;
    std::function<void(const std::string& code, const std::string& data, int32_t error)> report;
};

// The breadcrumb data of a search: "<server>, '<text>'".
std::string SearchData(const std::string& serverName, const std::string& text);
// Whether text is a city the server must find: "Москва", "Киев", "Минск" for the GisMeteo
// servers, "London", "Paris", "New York", "Berlin" for the others.
bool IsProbeCity(const std::string& serverName, const std::string& text);
// Logs "ERROR:<tab>Location(s) by string "<text>" not found!" and reports ERROR_CANT_FIND_CITY
// (value -666) for a probe city.
void OnEmptySearch(const std::string& serverName, const std::string& text,
                   const EmptySearchSinks& sinks);
