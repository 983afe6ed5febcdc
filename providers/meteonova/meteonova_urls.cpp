/*
 * Builds the MeteoNova addresses and checks coordinate texts. The forecast address takes the
 * identifier only when both of its numbers pass IsCoordinateText.
 */
#include "providers/meteonova/meteonova_urls.h"

#include "common/url.h"
#include "providers/query_text.h"

std::string MeteoNovaSearchUrl(const std::string& names, const std::string& query) {
    return names + "/search.html?q=" + GuardUrlListSplit(UrlEncode(query));
}

bool IsCoordinateText(const std::string& text) {
    // Only the characters are checked, not their order: any non-empty run of signs, digits and
    // points passes.
    return !text.empty() && text.find_first_not_of("-+0123456789.") == std::string::npos;
}

std::string MeteoNovaForecastUrl(const std::string& site, const std::string& locationId) {
    const std::string latitudeKey = "fi=", longitudeKey = "&la=";
    const size_t split = locationId.find(longitudeKey);
    // The identifier must start with "fi=" and hold "&la="; the latitude lies between them and the
    // longitude after.
    if (locationId.rfind(latitudeKey, 0) != 0 || split == std::string::npos) return {};
    const std::string latitude = locationId.substr(latitudeKey.size(), split - latitudeKey.size());
    const std::string longitude = locationId.substr(split + longitudeKey.size());
    if (!IsCoordinateText(latitude) || !IsCoordinateText(longitude)) return {};
    // "fi=55.75&la=37.62" passes both checks and yields site + "/frcgeo/?fi=55.75&la=37.62".
    return site + "/frcgeo/?" + locationId;
}
