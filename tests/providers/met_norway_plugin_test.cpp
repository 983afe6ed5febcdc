// The real MET Norway plug-in and the real updater against the stand-in MET Norway site: the
// week, the User-Agent, the cache with Expires and 304, a deprecated product's 203 and 429.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>

#include "tests/providers/plugin_harness.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"

namespace {

namespace fs = std::filesystem;
using namespace pluginharness;

// The plug-in is loaded by its full path in the runtime folder, and SetUp stores that same path
// with the city through AddCity.
const std::string kPlugin = kRuntime + "/wpMetNorway.so";
const std::string kForecastPath =
    "/weatherapi/locationforecast/2.0/compact?lat=64.1355&lon=-21.8954&altitude=20";

// Only the report server lives as long as the fixture. Each test starts its own site server and
// passes it to Refresh, so a test can serve a copy of the site with changed headers.
class MetNorwayPlugin : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(reports.running());
        env.set("NIMBRELLE_REPORT_SERVER", reports.baseUrl() + "/");
        // The identifier is latitude, longitude, time zone and altitude, separated by commas. The
        // latitude, longitude and altitude reappear in kForecastPath's query.
        AddCity("Reykjavik", "MET_Norway", kPlugin, "64.1355,-21.8954,Atlantic/Reykjavik,20");
    }

    // A copy of the stand-in site whose forecast answer has these extra sidecar lines.
    fs::path SiteWith(const std::string& forecastHeaders) {
        // This works once per test folder. fs::copy without an overwrite option fails on files
        // that are already there, so a second copy needs the old folder removed first.
        const fs::path root = env.root() / "site";
        fs::copy(standin::SitesFolder() / "met-norway", root, fs::copy_options::recursive);
        const fs::path headers = root / "weatherapi/locationforecast/2.0/compact.headers";
        // The sidecar's existing lines are kept and the new ones are appended, so the usual
        // headers still go out with the forecast answer.
        testsupport::writeFile(headers, testsupport::readFile(headers) + forecastHeaders);
        return root;
    }

    // Each call runs Peltaro as a separate process. Anything a second call reuses must therefore
    // come from files under env, not from memory.
    ProcessResult Refresh(const standin::Server& site) {
        env.set("NIMBRELLE_SITE_MET_NORWAY", site.baseUrl());
        return Peltaro(env, "--city Reykjavik");
    }

    // With dot null, the attribute is read from the day element itself. Otherwise it is read from
    // the day's child element of that name. A missing day becomes nullptr, which is passed to
    // Attribute.
    int Value(int day, const char* dot, const char* name) {
        TiXmlDocument doc;
        const TiXmlElement* e = Day(env, doc, "MET_Norway", "Reykjavik", day);
        return Attribute(dot ? (e ? e->FirstChildElement(dot) : nullptr) : e, name);
    }

    testsupport::TempEnv env;
    standin::Server reports;
};

TEST_F(MetNorwayPlugin, TheWeekFromTheForecastAndTheSunAnswersThenFromTheCache) {
    standin::Server site(standin::SitesFolder() / "met-norway");
    ProcessResult run = Refresh(site);
    ASSERT_EQ(run.status, 0) << run.err;

    // The forecast is requested first and the sun answers follow it, the first of them for today's
    // local date.
    const auto requests = site.requests();
    ASSERT_EQ(requests.size(), 8u);
    EXPECT_EQ(requests[0].target, kForecastPath);
    EXPECT_NE(requests[0].acceptEncoding.find("gzip"), std::string::npos);
    SystemTime today = SystemClock().LocalNow();
    char date[32];
    // The date comes from the local clock at run time, so the expected target changes from day to
    // day. The offset +00:00 appears URL-encoded as %2B00:00.
    std::snprintf(date, sizeof date, "%04u-%02u-%02u", today.year, today.month, today.day);
    EXPECT_EQ(requests[1].target, std::string("/weatherapi/sunrise/3.0/sun?lat=64.1355&lon=-21.8954"
                                              "&date=") +
                                      date + "&offset=%2B00:00");
    // The sun requests carry the same User-Agent as the forecast request.
    for (const auto& request : requests)
        EXPECT_EQ(request.userAgent, "Nimbrelle/1.0.1.199 (+https://www.quorvane.com/)");

    EXPECT_EQ(
        (std::vector<int>{Value(0, nullptr, "sunriseHour"), Value(0, nullptr, "sunriseMinute"),
                          Value(6, nullptr, "sunsetHour"), Value(6, nullptr, "sunsetMinute")}),
        (std::vector<int>{11, 18, 15, 31}));
    // 13:00 of today on Reykjavik's clock (UTC): -2 + 0 + 1/6.
    EXPECT_EQ(Value(0, "dot1", "tempM"), -2);
    EXPECT_EQ(Value(0, "dot1", "pressure"), 756);
    EXPECT_EQ(Value(0, "dot1", "windDir"), 7);
    EXPECT_EQ(Value(0, "dot1", "uv"), -666);
    EXPECT_EQ(Value(1, "dot1", "precipitation"), 2);
    EXPECT_EQ(Value(2, "dot1", "precipitation"), 5);
    EXPECT_EQ(Value(3, "dot0", "fog"), 1);
    EXPECT_EQ(Value(4, "dot2", "stormRain"), 1);
    EXPECT_EQ(Value(5, "dot1", "clouds"), 1);
    EXPECT_EQ(Value(6, "dot3", "tempM"), 3);  // a six-hourly step: 00:00 of day 7, -2 + 7 - 2

    // Again before the forecast expires: everything comes from the cache, nothing is asked.
    const fs::path forecast = env.appData() / "forecast.xml";
    // Removing forecast.xml makes the updater build the week again while the cache folder stays.
    // Since no new requests arrive, the second week can only come from that cache.
    fs::remove(forecast);
    run = Refresh(site);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(site.requests().size(), 8u);
    EXPECT_EQ(Value(0, "dot1", "tempM"), -2);
    // No report is sent because every value passes the plug-in's checks.
    EXPECT_TRUE(reports.requests().empty());
}

TEST_F(MetNorwayPlugin, AnExpiredForecastIsAskedForWithItsDateAndA304KeepsIt) {
    standin::Server site(SiteWith("Expires: Thu, 01 Jan 2004 00:00:00 GMT\n"));
    ASSERT_EQ(Refresh(site).status, 0);
    // The Expires date in the past marks the cached forecast as stale, so the second run has to
    // ask again. It sends the cached answer's date in If-Modified-Since.
    fs::remove(env.appData() / "forecast.xml");
    const ProcessResult run = Refresh(site);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto requests = site.requests();
    // The second refresh asks for the forecast alone; the sun times of a date never change.
    ASSERT_EQ(requests.size(), 9u);
    EXPECT_EQ(requests[8].target, kForecastPath);
    EXPECT_EQ(requests[8].ifModifiedSince, "Sat, 12 Dec 2026 23:12:40 GMT");
    // The first run's temperature is still there after the second run, so the forecast body comes
    // from the cache.
    EXPECT_EQ(Value(0, "dot1", "tempM"), -2);
}

TEST_F(MetNorwayPlugin, ADeprecatedProductStillServesAndALimitRefuses) {
    // The extra sidecar line makes the forecast answer come back with status 203.
    standin::Server deprecated(SiteWith("X-Standin-Status: 203\n"));
    ProcessResult run = Refresh(deprecated);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Value(0, "dot1", "tempM"), -2);

    // The site copy is removed so SiteWith can copy again. The cache and forecast.xml are removed
    // so the refused run cannot fall back on the first run's answers.
    fs::remove_all(env.root() / "site");
    fs::remove_all(env.root() / "cache");
    fs::remove(env.appData() / "forecast.xml");
    standin::Server refusing(SiteWith("X-Standin-Status: 429\n"));
    run = Refresh(refusing);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("limit reached"), std::string::npos) << run.err;
    EXPECT_EQ(refusing.requests().size(), 1u);  // the sun is not asked for after a refusal
    // A run whose request was refused writes no forecast.xml.
    EXPECT_FALSE(fs::exists(env.appData() / "forecast.xml"));
}

}  // namespace
