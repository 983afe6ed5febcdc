/*
 * Finds the line and web address for a provider name. Two services get fixed attribution texts.
 * The others are looked up in a table, and the language string has its "%" replaced by the site's
 * domain. An unknown name gives an empty link.
 */
#include "ui/dialogs/service_link.h"

#include "skin/language.h"

namespace {

struct Site {
    const char* provider;
    const char* domain;
    const char* address;
};

// Provider names match exactly and case-sensitively. Two rows may share one domain and address.
constexpr Site kSites[] = {
    {"AccuWeather", "www.accuweather.com", "https://www.accuweather.com/"},
    {"Intellicast", "www.intellicast.com", "https://www.intellicast.com/"},
    {"MeteoNova", "www.meteonova.ru", "https://www.meteonova.ru/"},
    {"GisMeteo", "www.gismeteo.ru", "https://www.gismeteo.ru/"},
    {"GisMeteo_WAP", "www.gismeteo.ru", "https://www.gismeteo.ru/"},
    {"WetterCom", "www.wetter.com", "https://www.wetter.com/"},
};

// Every "%" of the text becomes the domain.
std::string WithDomain(const std::string& text, const std::string& domain) {
    // Every "%" is replaced, so a translation may name the domain more than once or not at all.
    std::string out;
    for (const char c : text) {
        if (c == '%')
            out += domain;
        else
            out += c;
    }
    return out;
}

}  // namespace

ServiceLink ServiceLinkOf(const std::string& providerName) {
    if (providerName == "Open-Meteo")
        return {GetString("attributionOpenMeteo", "Weather data by Open-Meteo.com"),
                "https://open-meteo.com/"};
    if (providerName == "MET_Norway")
        return {GetString("attributionMetNorway", "Data from MET Norway"), "https://www.met.no/en"};
    for (const Site& site : kSites)
        if (providerName == site.provider)
            return {WithDomain(GetString("wpReference", "according data from %"), site.domain),
                    site.address};
    // The empty text tells the report that no line is shown for this provider.
    return {};
}
