// The real MeteoNova plug-in and the real updater against the stand-in site and names service.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "forecast/city_element_name.h"
#include "providers/provider_module.h"
#include "tests/providers/plugin_harness.h"
#include "tests/standin/notify_recorder.h"
#include "tests/standin/standin.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace pluginharness;

// This is a bare file name. Load is given kRuntime as the folder to look in, and AddCity stores
// the bare name with each city.
const std::string kPlugin = "wpKorvik.so";

// Day i of a city's week in forecast.xml; the element names the city in code page 1251.
const TiXmlElement* CityDay(const testsupport::TempEnv& env, TiXmlDocument& doc,
                            const std::string& city, int i) {
    return Day(env, doc, "MeteoNova", EncodeCityElementName(city), i);
}

// All three servers start with the fixture, and SetUp sets the environment so the plug-in and
// Peltaro use them. The report server URL needs the trailing slash.
class MeteoNovaPlugin : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(site.running());
        ASSERT_TRUE(names.running());
        ASSERT_TRUE(reports.running());
        env.set("NIMBRELLE_SITE_METEONOVA", site.baseUrl());
        env.set("NIMBRELLE_NAMES_SITE", names.baseUrl());
        env.set("NIMBRELLE_REPORT_SERVER", reports.baseUrl() + "/");
    }

    testsupport::TempEnv env;
    standin::Server site{standin::SitesFolder() / "meteonova"};
    standin::Server names{standin::SitesFolder() / "names"};
    standin::Server reports;
};

TEST_F(MeteoNovaPlugin, FixedAnswersAndRefusedRequests) {
    // The plug-in is loaded into the test process itself, so its provider can be called directly,
    // without the updater.
    ProviderModule module;
    std::string why;
    ASSERT_TRUE(module.Load(kPlugin, &why, kRuntime)) << why;
    IWeatherProvider* provider = module.provider();
    EXPECT_STREQ(provider->GetProviderName(), "MeteoNova");
    EXPECT_STREQ(provider->GetProviderInfo(), "Undefined");
    standin::NotifyRecorder recorder;
    // An empty search text returns no request.
    EXPECT_EQ(provider->RequestSearch(recorder.target(), ""), nullptr);
    // An identifier that is no pair of coordinates fetches nothing.
    for (const char* id : {"fi=&la=", "fi=55.75&la=37.62&fi=0", "Moscow"}) {
        AddCity("Somewhere", "MeteoNova", kPlugin, id);
        EXPECT_EQ(provider->RequestForecast(recorder.target(), "Somewhere"), nullptr) << id;
    }
    // The pause gives any stray asynchronous request time to reach the site before the test checks
    // that none did.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(site.requests().empty());
}

TEST_F(MeteoNovaPlugin, PeltaroSearchesTheNamesService) {
    const ProcessResult run = Peltaro(env, "--search MeteoNova Moscow");
    EXPECT_EQ(run.status, 0) << run.err;
    // Each result is printed as display, a tab, then id, in the order of the names answer.
    EXPECT_EQ(run.out,
              "Moscow, Russia, Moscow\tfi=55.75&la=37.62\n"
              "Moscow, United States, Idaho\tfi=46.73&la=-117.00\n"
              "Moscow, United States, Pennsylvania\tfi=41.34&la=-75.52\n");
    ASSERT_EQ(names.requests().size(), 1u);
    EXPECT_EQ(names.requests()[0].target, "/search.html?q=Moscow");
    // Requests to the names service carry no User-Agent.
    EXPECT_EQ(names.requests()[0].userAgent, "");

    const ProcessResult cyrillic = Peltaro(env, "--search MeteoNova 'Москва'");
    EXPECT_EQ(cyrillic.out, "Москва, Россия, Москва\tfi=55.75&la=37.62\n");
    // The Cyrillic query reaches the names service percent-encoded byte by byte.
    EXPECT_EQ(names.requests()[1].target, "/search.html?q=%d0%9c%d0%be%d1%81%d0%ba%d0%b2%d0%b0");
    EXPECT_EQ(Peltaro(env, "--search MeteoNova Atlantis").out, "");
}

TEST_F(MeteoNovaPlugin, PeltaroRefreshesACity) {
    // A city name with a comma and Cyrillic letters is shell-quoted on the command line and
    // encoded for its forecast.xml element.
    AddCity("Москва, Россия", "MeteoNova", kPlugin, "fi=55.75&la=37.62");
    const ProcessResult run = Peltaro(env, "--city 'Москва, Россия'");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(site.requests().size(), 1u);
    EXPECT_EQ(site.requests()[0].target, "/frcgeo/?fi=55.75&la=37.62");

    TiXmlDocument doc;
    const TiXmlElement* today = CityDay(env, doc, "Москва, Россия", 0);
    ASSERT_NE(today, nullptr) << testsupport::readFile(env.appData() / "forecast.xml");
    EXPECT_EQ(Attribute(today, "sunriseHour"), 7);
    EXPECT_EQ(Attribute(today, "sunriseMinute"), 35);
    EXPECT_EQ(Attribute(today, "waterTemp"), -666);
    // The page starts today at quarter 2: the night and the morning stay unknown.
    EXPECT_EQ(PeriodAttribute(today, 3, "tempM"), -666);
    EXPECT_EQ(PeriodAttribute(today, 0, "tempM"), -666);
    // Day 0's quarter 2 is stored in slot 1: tempM = -5 + 0 + 2 = -3 and pressure 740 + 0 = 740,
    // from the "С<br>3-5" wind cell.
    EXPECT_EQ(PeriodAttribute(today, 1, "tempM"), -3);
    EXPECT_EQ(PeriodAttribute(today, 1, "pressure"), 740);
    EXPECT_EQ(PeriodAttribute(today, 1, "windDir"), 2);
    EXPECT_EQ(PeriodAttribute(today, 1, "windSpeed"), 4);
    TiXmlDocument doc6;
    const TiXmlElement* last = CityDay(env, doc6, "Москва, Россия", 6);
    // Day 6, quarter 0 (the night): "С-З<br>8-10" and "пасмурно, небольшой снег".
    EXPECT_EQ(PeriodAttribute(last, 3, "tempM"), 7);
    EXPECT_EQ(PeriodAttribute(last, 3, "humidity"), 78);
    EXPECT_EQ(PeriodAttribute(last, 3, "windDir"), 9);
    EXPECT_EQ(PeriodAttribute(last, 3, "windSpeed"), 9);
    EXPECT_EQ(PeriodAttribute(last, 3, "clouds"), 4);
    EXPECT_EQ(PeriodAttribute(last, 3, "precipitation"), 4);
    // Slot 2 is quarter 3: -5 + 12 + 3 = 10.
    EXPECT_EQ(PeriodAttribute(last, 2, "tempM"), 10);
    // Today's missing quarters are not checked: nothing to report.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(reports.requests().empty());
}

TEST_F(MeteoNovaPlugin, APageWithoutTheDayLengthLeavesTheFileAsItWas) {
    AddCity("Moscow", "MeteoNova", kPlugin, "fi=55.75&la=37.62");
    // The Moscow run writes forecast.xml first, so the failing Tula run has a file it must leave
    // alone.
    ASSERT_EQ(Peltaro(env, "--city Moscow").status, 0);
    const fs::path file = env.appData() / "forecast.xml";
    const std::string before = testsupport::readFile(file);
    AddCity("Tula", "MeteoNova", kPlugin, "fi=54.19&la=37.62");
    const ProcessResult run = Peltaro(env, "--city Tula");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Tula"), std::string::npos) << run.err;
    // The failed refresh leaves forecast.xml byte for byte as the Moscow run wrote it.
    EXPECT_EQ(testsupport::readFile(file), before);
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(reports.requests().empty());
}

TEST_F(MeteoNovaPlugin, AValueOutOfRangeIsReported) {
    AddCity("Kazan", "MeteoNova", kPlugin, "fi=55.79&la=49.12");
    ASSERT_EQ(Peltaro(env, "--city Kazan").status, 0);
    // The report is sent in the background, so the test waits up to five seconds for it to arrive.
    ASSERT_TRUE(reports.waitForRequests(1, 5s));
    const std::string target = reports.requests()[0].target;
    EXPECT_EQ(QueryValue(target, "app_ver"), "386");
    EXPECT_EQ(QueryValue(target, "error_code_app"), "ERROR_CHECK_FOR_CONSISTENCY");
    // error_data names provider, city and failed check, joined with "->".
    EXPECT_EQ(QueryValue(target, "error_data"), "MeteoNova->Kazan->ERROR_CFS_HUMIDITY");
}

}  // namespace
