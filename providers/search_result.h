#pragma once
// One place a service's search page lists.
#include <string>

struct SearchResult {
    std::string display;  // as listed on the page; the name the city is stored under
    std::string id;       // the service's location identifier
};
