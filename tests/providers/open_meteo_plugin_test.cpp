// The real Open-Meteo plug-in and the real updater against the stand-in Open-Meteo site.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>

#include "providers/provider_module.h"
#include "tests/providers/plugin_harness.h"
#include "tests/standin/notify_recorder.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace pluginharness;

// Both tests use this same library: the first loads it in process, the second stores it as a
// city's plug-in for the updater.
const std::string kPlugin = kRuntime + "/wpOpenMeteo.so";
// Location identifiers have the form latitude, longitude, time zone, elevation. The forecast
// request for this one carries latitude=35.6895, longitude=139.6917, timezone=Asia%2fTokyo and
// elevation=40.
const std::string kTokyo = "35.6895,139.6917,Asia/Tokyo,40";

// Each test gets a fresh TempEnv, a site server for the open-meteo folder, and a report server
// that records any error reports.
class OpenMeteoPlugin : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(site.running());
        ASSERT_TRUE(reports.running());
        // The forecast and geocoding variables name the same server, so search and forecast
        // requests both appear in site.requests().
        env.set("NIMBRELLE_SITE_OPEN_METEO", site.baseUrl());
        env.set("NIMBRELLE_SITE_OPEN_METEO_GEOCODING", site.baseUrl());
        env.set("NIMBRELLE_REPORT_SERVER", reports.baseUrl() + "/");
    }

    // Today + days as the service's dates read.
    static std::string Date(int days) {
        // Day() in the harness also takes local time, so Date(0) and Day(..., 0) name the same day
        // unless midnight passes between the two calls.
        SystemTime t = SystemClock().LocalNow();
        AddDays(t, days);
        char text[32];
        // The zero-padded year-month-day form is the one that start_date and end_date in the
        // forecast query are compared against.
        std::snprintf(text, sizeof text, "%04u-%02u-%02u", t.year, t.month, t.day);
        return text;
    }

    testsupport::TempEnv env;
    standin::Server site{standin::SitesFolder() / "open-meteo"};
    standin::Server reports;
};

TEST_F(OpenMeteoPlugin, SearchListsPlacesWithTheirIdentifiers) {
    ProviderModule module;
    std::string why;
    ASSERT_TRUE(module.Load(kPlugin, &why)) << why;
    IWeatherProvider* provider = module.provider();
    EXPECT_STREQ(provider->GetProviderName(), "Open-Meteo");
    EXPECT_STREQ(provider->GetProviderInfo(), "Undefined");

    standin::NotifyRecorder recorder;
    ASSERT_NE(provider->RequestSearch(recorder.target(), "Zürich"), nullptr);
    // RequestSearch returns at once; waitFinal blocks until the final notification arrives or 10
    // seconds pass.
    EXPECT_EQ(recorder.waitFinal(10s), 8u);
    StringList list;
    provider->FillSearchResults(&list);
    EXPECT_EQ(list.items, std::vector<std::string>{"Zürich, Zurich, Switzerland"});
    EXPECT_STREQ(provider->GetLocationId("Zürich, Zurich, Switzerland"),
                 "47.3667,8.5500,Europe/Zurich,429");

    standin::NotifyRecorder second;
    ASSERT_NE(provider->RequestSearch(second.target(), "Nowhere"), nullptr);
    EXPECT_EQ(second.waitFinal(10s), 8u);
    provider->FillSearchResults(&list);
    EXPECT_TRUE(list.items.empty());
    // Identifiers come only from the latest search, so the Zürich result from the earlier search
    // no longer resolves.
    EXPECT_STREQ(provider->GetLocationId("Zürich, Zurich, Switzerland"), "");

    const auto requests = site.requests();
    // Only the two geocoding requests reach the site. The "ü" is sent as its UTF-8 bytes, in
    // lowercase hex.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/v1/search?name=Z%c3%bcrich&count=10&language=en&format=json");
    EXPECT_EQ(requests[0].userAgent, "Nimbrelle/1.0.1.199 (+https://www.quorvane.com/)");
}

TEST_F(OpenMeteoPlugin, PeltaroSearchesAndRefreshesACity) {
    // Each search result is one output line: the display name, a tab, then the location
    // identifier.
    ProcessResult run = Peltaro(env, "--search Open-Meteo Springfield");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Springfield, Illinois, United States (Sangamon)\t39.8017,-89.6437,America/Chicago,"
              "182\nSpringfield, Illinois, United States\t39.9000,-89.5000,America/Chicago,190\n");
    run = Peltaro(env, "--search Open-Meteo Berlin");
    ASSERT_EQ(run.status, 0) << run.err;
    // Only the first line is compared, so more Berlin results may follow it.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "Berlin, Land Berlin, Germany\t52.5244,13.4105,Europe/Berlin,74");

    // A zone without daylight saving keeps the instants fixed whatever today is.
    AddCity("Tokyo, Japan", "Open-Meteo", kPlugin, kTokyo);
    // Clearing the log here means only the forecast request of the refresh is counted.
    site.clearRequests();
    run = Peltaro(env, "--city 'Tokyo, Japan'");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto requests = site.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target,
              "/v1/forecast?latitude=35.6895&longitude=139.6917&elevation=40&hourly="
              "temperature_2m,relative_humidity_2m,weather_code,cloud_cover,pressure_msl,"
              "wind_speed_10m,wind_direction_10m,uv_index&daily=sunrise,sunset&wind_speed_unit=ms"
              "&timezone=Asia%2fTokyo&start_date=" +
                  Date(0) + "&end_date=" + Date(7));

    TiXmlDocument doc;
    // "Tokyo1_Japan" is the element under which the updater stores the city named "Tokyo, Japan".
    const TiXmlElement* day = Day(env, doc, "Open-Meteo", "Tokyo1_Japan", 0);
    ASSERT_NE(day, nullptr);
    // The query asks for no water temperature, and waterTemp is written as -666.
    EXPECT_EQ((std::vector<int>{Attribute(day, "sunriseHour"), Attribute(day, "sunriseMinute"),
                                Attribute(day, "sunsetHour"), Attribute(day, "sunsetMinute"),
                                Attribute(day, "waterTemp")}),
              (std::vector<int>{8, 10, 15, 50, -666}));
    const TiXmlElement* noon = day->FirstChildElement("dot1");
    const char* names[] = {"tempM",     "tempL",     "tempH",    "clouds",    "precipitation",
                           "pressure",  "uv",        "humidity", "windSpeed", "windDir",
                           "stormRain", "stormSnow", "fog"};
    std::vector<int> values;
    for (const char* name : names) values.push_back(Attribute(noon, name));
    EXPECT_EQ(values, (std::vector<int>{5, 3, 5, 4, 1, 763, 1, 86, 5, 16, 0, 0, 0}));

    // Light rain, then rain; light snow, then snow; morning fog; an evening thunderstorm.
    const auto period = [&](int d, const char* dot, const char* name) {
        TiXmlDocument file;
        return Attribute(Day(env, file, "Open-Meteo", "Tokyo1_Japan", d)->FirstChildElement(dot),
                         name);
    };
    EXPECT_EQ(period(1, "dot0", "precipitation"), 2);
    EXPECT_EQ(period(1, "dot1", "precipitation"), 3);
    EXPECT_EQ(period(2, "dot0", "precipitation"), 4);
    EXPECT_EQ(period(2, "dot1", "precipitation"), 5);
    EXPECT_EQ(period(3, "dot0", "fog"), 1);
    EXPECT_EQ(period(3, "dot0", "clouds"), 2);
    EXPECT_EQ(period(4, "dot2", "stormRain"), 1);
    EXPECT_EQ(period(6, "dot3", "tempM"), -2);  // 01:00 of the eighth day
    // Every value was in range: no report.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(reports.requests().empty());
}

TEST_F(OpenMeteoPlugin, RefusalsBrokenAnswersAndBadIdentifiersWriteNothing) {
    // A site that refuses, and one that answers an error page with status 200.
    const fs::path refusing = env.root() / "refusing", broken = env.root() / "broken";
    // The refusing site answers status 429 through the headers file. The broken site answers HTML
    // with the default status.
    testsupport::writeFile(refusing / "v1/forecast", R"({"error":true,"reason":"limit"})");
    testsupport::writeFile(refusing / "v1/forecast.headers", "X-Standin-Status: 429\n");
    testsupport::writeFile(broken / "v1/forecast", "<html><body>Maintenance</body></html>");
    AddCity("Tokyo, Japan", "Open-Meteo", kPlugin, kTokyo);

    standin::Server refusingSite(refusing), brokenSite(broken);
    env.set("NIMBRELLE_SITE_OPEN_METEO", refusingSite.baseUrl());
    ProcessResult run = Peltaro(env, "--city 'Tokyo, Japan'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the service refused the request: limit reached"), std::string::npos)
        << run.err;
    // The broken site answers, but its page yields nothing writable, so the run fails and no
    // forecast file exists after either failure.
    env.set("NIMBRELLE_SITE_OPEN_METEO", brokenSite.baseUrl());
    run = Peltaro(env, "--city 'Tokyo, Japan'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("could not be written"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(env.appData() / "forecast.xml"));

    // The identifiers have a latitude beyond 90, a zone containing "..", and a zone name the site
    // is never asked about.
    for (const char* bad : {"91.0000,0.0000,UTC", "35.6895,139.6917,Asia/../../etc",
                            "35.6895,139.6917,Asia/Nowhere_Town"}) {
        AddCity("Bad", "Open-Meteo", kPlugin, bad);
        EXPECT_EQ(Peltaro(env, "--city Bad").status, 1) << bad;
    }
    EXPECT_EQ(site.requests().size(), 0u);
    EXPECT_EQ(brokenSite.requests().size(), 1u);
}

}  // namespace
