// The real GisMeteo WAP plug-in and the real updater against the stand-in mobile site.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "common/codepage1251.h"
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
const std::string kPlugin = "wpOrlesk.so";

// Formats the local date daysFromToday ahead as four-digit year, month and day joined by dashes,
// the form that the forecast URL carries. The 32-byte buffer leaves room for any int the format
// can print.
std::string DateText(int daysFromToday) {
    SystemTime date = SystemClock().LocalNow();
    AddDays(date, daysFromToday);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

class GisMeteoWapPlugin : public ::testing::Test {
  protected:
    // Both servers must be up before the plug-in's site address and the report address are set in
    // the environment.
    void SetUp() override {
        ASSERT_TRUE(site.running());
        ASSERT_TRUE(reports.running());
        env.set("NIMBRELLE_SITE_GISMETEO_WAP", site.baseUrl());
        env.set("NIMBRELLE_REPORT_SERVER", reports.baseUrl() + "/");
    }

    testsupport::TempEnv env;
    standin::Server site{standin::SitesFolder() / "gismeteo_wap"};
    standin::Server reports;
};

TEST_F(GisMeteoWapPlugin, FixedAnswersAndRefusedRequests) {
    ProviderModule module;
    std::string why;
    ASSERT_TRUE(module.Load(kPlugin, &why, kRuntime)) << why;
    IWeatherProvider* provider = module.provider();
    EXPECT_STREQ(provider->GetProviderName(), "GisMeteo_WAP");
    EXPECT_STREQ(provider->GetProviderInfo(), "Undefined");
    standin::NotifyRecorder recorder;
    // A station that is no number fetches nothing.
    AddCity("Somewhere", "GisMeteo_WAP", kPlugin, "27612&field_index=1");
    EXPECT_EQ(provider->RequestForecast(recorder.target(), "Somewhere"), nullptr);
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(site.requests().empty());
}

TEST_F(GisMeteoWapPlugin, PeltaroSearchesTheSite) {
    const ProcessResult run = Peltaro(env, "--search GisMeteo_WAP 'Москва'");
    EXPECT_EQ(run.status, 0) << run.err;
    // Only the two numbered stations are printed, in the page's order.
    EXPECT_EQ(run.out, "Москва\t27612\nМосква (ВДНХ)\t27611\n");
    ASSERT_EQ(site.requests().size(), 1u);
    EXPECT_EQ(
        site.requests()[0].target,
        "/gm/normal/node/search_result/6/?like_field_sname=%d0%9c%d0%be%d1%81%d0%ba%d0%b2%d0%b0");
    // An unknown place prints no lines at all.
    EXPECT_EQ(Peltaro(env, "--search GisMeteo_WAP 'Атлантида'").out, "");
}

TEST_F(GisMeteoWapPlugin, PeltaroRefreshesACity) {
    AddCity("Москва", "GisMeteo_WAP", kPlugin, "27612");
    const ProcessResult run = Peltaro(env, "--city 'Москва'");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(site.requests().size(), 1u);
    // The requested range spans seven days, from today to six days ahead by the local clock.
    EXPECT_EQ(site.requests()[0].target,
              "/gm/normal/node/prognoz_day/6/?field_wmo=27612&field_index=27612&sd_field_date=" +
                  DateText(0) + "&&ed_field_date=" + DateText(6));

    // The city's element is named in code page 1251.
    const std::string file = testsupport::readFile(env.appData() / "forecast.xml");
    // The raw file is searched for the city name's code page 1251 bytes as an element tag.
    EXPECT_NE(file.find("<" + Utf8ToCp1251("Москва") + ">"), std::string::npos) << file;
    TiXmlDocument doc;
    const TiXmlElement* today = Day(env, doc, "GisMeteo_WAP", EncodeCityElementName("Москва"), 0);
    ASSERT_NE(today, nullptr) << file;
    // This page has no sun times, so they are written as unknown.
    EXPECT_EQ(Attribute(today, "sunriseHour"), -666);
    EXPECT_EQ(PeriodAttribute(today, 3, "tempM"), -10);  // the last block of the night group
    // The page's blocks run from the last day down, so its final block is today's evening.
    EXPECT_EQ(PeriodAttribute(today, 2, "tempM"), -4);   // the page's last block
    EXPECT_EQ(PeriodAttribute(today, 2, "windDir"), 2);
    TiXmlDocument doc6;
    const TiXmlElement* last = Day(env, doc6, "GisMeteo_WAP", EncodeCityElementName("Москва"), 6);
    // The page's first block is the night of day 6.
    EXPECT_EQ(PeriodAttribute(last, 3, "tempM"), -4);  // the page's first block
    EXPECT_EQ(PeriodAttribute(last, 3, "fog"), 1);

    // The page's humidity of 5, its unknown wind text and its fog without clouds are reported.
    ASSERT_TRUE(reports.waitForRequests(1, 5s));
    const std::string target = reports.requests()[0].target;
    EXPECT_EQ(QueryValue(target, "app_ver"), "352");
    const std::string data = QueryValue(target, "error_data");
    EXPECT_EQ(data.rfind("GisMeteo_WAP->Москва->", 0), 0u) << data;
    // Each problem shows up as its own "->"-prefixed token anywhere in error_data.
    for (const char* token : {"->ERROR_CFS_HUMIDITY", "->ERROR_CFS_WINDDIR", "->ERROR_CFS_CLOUDS"})
        EXPECT_NE(data.find(token), std::string::npos) << data;
    // Missing sun times are not reported for this provider.
    EXPECT_EQ(data.find("SUNRISESET"), std::string::npos) << data;
}

}  // namespace
