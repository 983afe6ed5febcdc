// The real Intellicast plug-in and the real updater against the stand-in site.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>

#include "common/time_math.h"
#include "platform/core/clock.h"
#include "providers/provider_module.h"
#include "tests/providers/plugin_harness.h"
#include "tests/standin/notify_recorder.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace pluginharness;

// The built plug-in library that the tests load and pass to the command-line tool.
const std::string kPlugin = kRuntime + "/wpSendra.so";

// Each test starts a server for the saved Intellicast pages and one for error reports. The plug-in
// finds both through environment variables that env holds for the length of the test.
class IntellicastPlugin : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both servers must be up; otherwise every request later in the test would fail for
        // reasons that have nothing to do with the plug-in.
        ASSERT_TRUE(site.running());
        ASSERT_TRUE(reports.running());
        env.set("NIMBRELLE_SITE_INTELLICAST", site.baseUrl());
        // The report server address is given with a trailing slash.
        env.set("NIMBRELLE_REPORT_SERVER", reports.baseUrl() + "/");
    }

    // Reads day i of the written forecast for "Boston1_MA" into doc, so each day that is checked
    // gets its own document.
    const TiXmlElement* Day(TiXmlDocument& doc, int i) {
        return pluginharness::Day(env, doc, "Intellicast", "Boston1_MA", i);
    }

    testsupport::TempEnv env;
    standin::Server site{standin::SitesFolder() / "intellicast"};
    standin::Server reports;
};

// Loads the plug-in directly and checks its fixed answers, the search notifications and the single
// request that the search sends.
TEST_F(IntellicastPlugin, TheFixedAnswersAndTheSearch) {
    ProviderModule module;
    std::string why;
    ASSERT_TRUE(module.Load(kPlugin, &why)) << why;
    IWeatherProvider* provider = module.provider();
    EXPECT_STREQ(provider->GetProviderName(), "Intellicast");
    EXPECT_STREQ(provider->GetProviderInfo(), "Undefined");
    // Before any search the plug-in knows no identifier for any name, and answers with an empty
    // string.
    EXPECT_STREQ(provider->GetLocationId("Springfield, MA"), "");

    standin::NotifyRecorder recorder;
    ASSERT_NE(provider->RequestSearch(recorder.target(), "Springfield"), nullptr);
    // The search must end with a final notification value of 8 within ten seconds.
    EXPECT_EQ(recorder.waitFinal(10s), 8u);
    StringList list;
    provider->FillSearchResults(&list);
    EXPECT_EQ(list.items,
              (std::vector<std::string>{"Springfield, MA", "Springfield, IL", "Springfield, MO"}));
    // After the search, a listed name maps to the identifier found for it.
    EXPECT_STREQ(provider->GetLocationId("Springfield, IL"), "USIL1130");
    const auto requests = site.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/Local/Default.aspx?query=Springfield");
    EXPECT_EQ(requests[0].userAgent, "");  // this service is asked without a user-agent text
}

// Runs the command-line tool to search, then to refresh a city. Checks the four requests in order,
// the forecast file and the error report.
TEST_F(IntellicastPlugin, PeltaroSearchesAndRefreshesACity) {
    ProcessResult run = Peltaro(env, "--search Intellicast Boston");
    ASSERT_EQ(run.status, 0) << run.err;
    // Each search result is printed on one line: display text, a tab, then the identifier.
    EXPECT_EQ(run.out, "Boston, MA \tUSMA0046\n");
    run = Peltaro(env, "--search Intellicast Atlantis");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");

    AddCity("Boston, MA", "Intellicast", kPlugin, "USMA0046");
    // Clears the search request so only the requests of the refresh are compared.
    site.clearRequests();
    run = Peltaro(env, "--city 'Boston, MA'");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> targets;
    for (const auto& request : site.requests()) targets.push_back(request.target);
    EXPECT_EQ(targets, (std::vector<std::string>{
                           "/Local/Forecast.aspx?unit=C&location=USMA0046",
                           "/Local/Hourly.aspx?unit=C&location=USMA0046",
                           "/Local/Hourly.aspx?unit=C&day=Tomorrow&location=USMA0046",
                           "/Local/Hourly.aspx?unit=C&day=Next%20Day&location=USMA0046"}));

    // The first block of the stand-in page is dated the 31st: passed over on the 1st.
    SystemTime yesterday = SystemClock().LocalNow();
    // The skip depends on the real date. Only when yesterday was the 31st does day 0 take the
    // second block, as in the parser test.
    AddDays(yesterday, -1);
    const bool skipped = yesterday.day == 31;
    TiXmlDocument doc;
    const TiXmlElement* today = Day(doc, 0);
    ASSERT_NE(today, nullptr) << testsupport::readFile(env.appData() / "forecast.xml");
    EXPECT_EQ(Attribute(today, "sunriseHour"), 6);
    EXPECT_EQ(Attribute(today, "sunriseMinute"), skipped ? 41 : 40);
    EXPECT_EQ(Attribute(today, "sunsetHour"), 16);
    const TiXmlElement* noon = today->FirstChildElement("dot1");
    EXPECT_EQ(Attribute(noon, "tempM"), 9);
    EXPECT_EQ(Attribute(noon, "humidity"), 61);
    EXPECT_EQ(Attribute(noon, "windDir"), 14);
    EXPECT_EQ(Attribute(today->FirstChildElement("dot2"), "precipitation"), 4);
    EXPECT_EQ(Attribute(today->FirstChildElement("dot3"), "stormRain"), 1);
    TiXmlDocument doc5;
    const TiXmlElement* day5 = Day(doc5, 5);
    // Day 5's first period comes from its own block, or from the following one when every day
    // moved up.
    EXPECT_EQ(Attribute(day5 ? day5->FirstChildElement("dot0") : nullptr, "tempM"),
              skipped ? 15 : -3);

    // Clouds of 101 % on the stand-in pages are out of range: the report names them.
    ASSERT_TRUE(reports.waitForRequests(1, 5s));
    // The first report must name the version, the error kind and the city's cloud error.
    const std::string target = reports.requests()[0].target;
    EXPECT_EQ(QueryValue(target, "app_ver"), "492");
    EXPECT_EQ(QueryValue(target, "error_code_app"), "ERROR_CHECK_FOR_CONSISTENCY");
    EXPECT_NE(QueryValue(target, "error_data").find("Intellicast->Boston, MA->ERROR_CFS_CLOUDS"),
              std::string::npos)
        << target;
}

// Covers a city whose pages hold no values and a city whose identifier contains "&day=".
TEST_F(IntellicastPlugin, PagesWithoutValuesOrABadIdentifierWriteNothing) {
    AddCity("Challenge", "Intellicast", kPlugin, "USXX0000");
    ProcessResult run = Peltaro(env, "--city Challenge");
    // Nothing could be read, so the exit status is 1 and no forecast file is written, even though
    // all four pages were requested.
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(env.appData() / "forecast.xml"));
    EXPECT_EQ(site.requests().size(), 4u);
    // The consistency report still tells the maker that nothing could be read.
    ASSERT_TRUE(reports.waitForRequests(1, 5s));
    EXPECT_NE(QueryValue(reports.requests()[0].target, "error_data")
                  .find("Intellicast->Challenge->ERROR_CFS_SUNRISESET"),
              std::string::npos);

    // An identifier that would alter the address is never requested.
    site.clearRequests();
    // This identifier carries extra query text, so the plug-in refuses it before sending any
    // request.
    AddCity("Elsewhere", "Intellicast", kPlugin, "USMA0046&day=Tomorrow");
    run = Peltaro(env, "--city Elsewhere");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(site.requests().empty());
}

}  // namespace
