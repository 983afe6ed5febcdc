// The real GisMeteo plug-in and the real updater against the stand-in site.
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

// The plug-in library that each test in this file loads.
const std::string kPlugin = "wpTamsel.so";

// Finds day i of the city under the provider's section of the written forecast file, using the
// city's encoded element name. The returned element belongs to doc, so doc must outlive it.
const TiXmlElement* CityDay(const testsupport::TempEnv& env, TiXmlDocument& doc,
                            const std::string& city, int i) {
    return Day(env, doc, "GisMeteo", EncodeCityElementName(city), i);
}

class GisMeteoPlugin : public ::testing::Test {
  protected:
    // Both servers must be up before the environment points the plug-in at the site and the
    // updater's error reports at the second server. The report address is stored with a trailing
    // slash.
    void SetUp() override {
        ASSERT_TRUE(site.running());
        ASSERT_TRUE(reports.running());
        env.set("NIMBRELLE_SITE_GISMETEO", site.baseUrl());
        env.set("NIMBRELLE_REPORT_SERVER", reports.baseUrl() + "/");
    }

    // Declared before the servers, so it is constructed first and destroyed last.
    testsupport::TempEnv env;
    standin::Server site{standin::SitesFolder() / "gismeteo"};
    standin::Server reports;
};

TEST_F(GisMeteoPlugin, FixedAnswersAndRefusedRequests) {
    ProviderModule module;
    std::string why;
    // On a failed load, why holds the loader's message and is printed with the failure.
    ASSERT_TRUE(module.Load(kPlugin, &why, kRuntime)) << why;
    IWeatherProvider* provider = module.provider();
    EXPECT_STREQ(provider->GetProviderName(), "GisMeteo");
    EXPECT_STREQ(provider->GetProviderInfo(), "Undefined");
    standin::NotifyRecorder recorder;
    // The stored code holds a path step, so RequestForecast refuses it: it returns nullptr and the
    // site must see no request.
    AddCity("Somewhere", "GisMeteo", kPlugin, "4368/../1");
    EXPECT_EQ(provider->RequestForecast(recorder.target(), "Somewhere"), nullptr);
    // The pause gives any request that was started anyway time to reach the site before the check.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(site.requests().empty());
}

TEST_F(GisMeteoPlugin, PeltaroSearchesTheSite) {
    // A search prints one "name<TAB>code" line per place, in the page's order.
    const ProcessResult list = Peltaro(env, "--search GisMeteo 'Москва'");
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out,
              "Москва, Россия\t4368\n"
              "Москва, Idaho, Columia\t11922\n"
              "Москва, Кировская обл.\t12600\n");
    ASSERT_EQ(site.requests().size(), 1u);
    // The query reaches the site as percent-encoded UTF-8 bytes.
    EXPECT_EQ(site.requests()[0].target,
              "/city?gis20100317000001386=%d0%9c%d0%be%d1%81%d0%ba%d0%b2%d0%b0&searchQueryData=");
    EXPECT_EQ(site.requests()[0].userAgent, "");
    EXPECT_EQ(Peltaro(env, "--search GisMeteo 'Сочи'").out, "Сочи\t5233\n");
}

TEST_F(GisMeteoPlugin, PeltaroRefreshesACity) {
    AddCity("Москва", "GisMeteo", kPlugin, "4368");
    const ProcessResult run = Peltaro(env, "--city 'Москва'");
    ASSERT_EQ(run.status, 0) << run.err;
    // One refresh fetches exactly one page: the weekly page for the stored code.
    ASSERT_EQ(site.requests().size(), 1u);
    EXPECT_EQ(site.requests()[0].target, "/city/weekly/4368");

    TiXmlDocument doc;
    const TiXmlElement* today = CityDay(env, doc, "Москва", 0);
    // If the day is missing, the whole forecast file is printed to show what was written.
    ASSERT_NE(today, nullptr) << testsupport::readFile(env.appData() / "forecast.xml");
    EXPECT_EQ(Attribute(today, "waterTemp"), 4);
    EXPECT_EQ(Attribute(today, "sunsetHour"), 16);
    // The page's first block of the day is its night.
    EXPECT_EQ(PeriodAttribute(today, 3, "tempM"), -8);
    EXPECT_EQ(PeriodAttribute(today, 3, "humidity"), 5);
    EXPECT_EQ(PeriodAttribute(today, 0, "tempM"), -5);
    EXPECT_EQ(PeriodAttribute(today, 1, "stormRain"), 1);
    // Each lookup uses its own document, so elements from earlier lookups stay valid.
    TiXmlDocument doc6;
    EXPECT_EQ(PeriodAttribute(CityDay(env, doc6, "Москва", 6), 2, "pressure"), 751);
    // A humidity of 5 is within this service's range, and only today's sun times are checked.
    std::this_thread::sleep_for(200ms);
    // This page gives no reason for an error report, so the report server receives nothing.
    EXPECT_TRUE(reports.requests().empty());
}

TEST_F(GisMeteoPlugin, WaterAtZeroIsUnknownAndAPageWithoutItFails) {
    AddCity("Сочи", "GisMeteo", kPlugin, "5233");
    ASSERT_EQ(Peltaro(env, "--city 'Сочи'").status, 0);
    TiXmlDocument doc;
    const TiXmlElement* today = CityDay(env, doc, "Сочи", 0);
    // The page's water value of 0 is written to the file as unknown.
    EXPECT_EQ(Attribute(today, "waterTemp"), -666);
    EXPECT_EQ(Attribute(today, "sunriseHour"), 6);

    // A page without "Температура воды" gives no value at all: nothing is written, the refresh
    // fails and the empty week is reported.
    const fs::path file = env.appData() / "forecast.xml";
    const std::string before = testsupport::readFile(file);
    AddCity("Хабаровск", "GisMeteo", kPlugin, "4862");
    // Status 1 marks the failed refresh, and the file is left byte for byte unchanged.
    EXPECT_EQ(Peltaro(env, "--city 'Хабаровск'").status, 1);
    EXPECT_EQ(testsupport::readFile(file), before);
    // The report arrives after the process has run, so the test waits up to five seconds for it.
    ASSERT_TRUE(reports.waitForRequests(1, 5s));
    const std::string target = reports.requests()[0].target;
    EXPECT_EQ(QueryValue(target, "app_ver"), "871");
    const std::string data = QueryValue(target, "error_data");
    // error_data begins with the provider, the city and then the error tokens, all joined by "->".
    // rfind at position 0 checks only this prefix.
    EXPECT_EQ(data.rfind("GisMeteo->Хабаровск->ERROR_CFS_SUNRISESET->ERROR_CFS_TEMP", 0), 0u)
        << data;
}

}  // namespace
