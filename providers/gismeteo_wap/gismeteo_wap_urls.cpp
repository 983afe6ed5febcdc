/*
 * Builds the mobile site's search and forecast addresses. The forecast asks for a date range from
 * the given day to six days on, with both dates written as year-month-day.
 */
#include "providers/gismeteo_wap/gismeteo_wap_urls.h"

#include <cstdio>

#include "common/time_math.h"
#include "common/url.h"
#include "providers/query_text.h"

namespace {

std::string DateText(const SystemTime& date) {
    char text[32];
    // The precision on %d pads with leading zeros to four and two digits, so month 3 becomes "03".
    std::snprintf(text, sizeof text, "%.4d-%.2d-%.2d", date.year, date.month, date.day);
    return text;
}

}  // namespace

std::string GisMeteoWapSearchUrl(const std::string& site, const std::string& query) {
    return site + "/gm/normal/node/search_result/6/?like_field_sname=" +
           GuardUrlListSplit(UrlEncode(query));
}

bool IsStationNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string GisMeteoWapForecastUrl(const std::string& site, const std::string& station,
                                   const SystemTime& today) {
    if (!IsStationNumber(station)) return {};
    // Counting today, last is the seventh day, which matches the seven days of the week.
    SystemTime last = today;
    AddDays(last, 6);
    // The doubled "&" is what the site expects.
    return site + "/gm/normal/node/prognoz_day/6/?field_wmo=" + station +
           "&field_index=" + station + "&sd_field_date=" + DateText(today) +
           "&&ed_field_date=" + DateText(last);
}
