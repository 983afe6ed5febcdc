#pragma once
// What the live-service providers share beyond the provider base: places are found with the
// Open-Meteo geocoding service, and the stored identifier is a place with its time zone, whose
// clock lays the service's steps on the city's local days.
#include <optional>

#include "providers/live_weather/place_id.h"
#include "providers/live_weather/zone_clock.h"
#include "providers/weather_provider.h"

// The current city, ready for a forecast.
struct LivePlace {
    PlaceId id;
    int64_t firstDay = 0;  // calendar seconds of day 0's midnight: the computer's today
    ZoneClock cityClock;   // the city's zone around the week
};

class CLiveWeatherProvider : public CWeatherProvider {
  public:
    using CWeatherProvider::CWeatherProvider;

    // Starts the geocoding search (NIMBRELLE_SITE_OPEN_METEO_GEOCODING overrides its host).
    HttpTransfer* RequestSearch(const NotifyTarget* notify, const char* query) override;
    void FillSearchResults(ISearchResultList* list) override;

  protected:
    // The base step of RequestForecast, then the stored identifier as a place; nothing when
    // either fails (a bad identifier or a zone the system does not know).
    std::optional<LivePlace> BeginLiveForecast(const char* location);
    // The current identifier as a place, for the parse.
    std::optional<LivePlace> CurrentPlace() const;
};
