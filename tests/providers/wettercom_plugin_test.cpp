// The real WetterCom plug-in and the real updater against the stand-in site.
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

// The same library is loaded in process by the first test and stored as the city's plug-in by the
// others.
const std::string kPlugin = kRuntime + "/wpBrannic.so";

// Only one site variable is set, so searches and forecast pages both come from this one server.
class WetterComPlugin : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(site.running());
        ASSERT_TRUE(reports.running());
        env.set("NIMBRELLE_SITE_WETTERCOM", site.baseUrl());
        env.set("NIMBRELLE_REPORT_SERVER", reports.baseUrl() + "/");
    }

    testsupport::TempEnv env;
    standin::Server site{standin::SitesFolder() / "wettercom"};
    standin::Server reports;
};

TEST_F(WetterComPlugin, TheFixedAnswersAndTheSearch) {
    ProviderModule module;
    std::string why;
    ASSERT_TRUE(module.Load(kPlugin, &why)) << why;
    IWeatherProvider* provider = module.provider();
    EXPECT_STREQ(provider->GetProviderName(), "WetterCom");
    EXPECT_STREQ(provider->GetProviderInfo(), "Undefined");

    standin::NotifyRecorder recorder;
    ASSERT_NE(provider->RequestSearch(recorder.target(), "Frankfurt"), nullptr);
    // RequestSearch returns at once; waitFinal waits up to 10 seconds for the final notification.
    EXPECT_EQ(recorder.waitFinal(10s), 8u);
    StringList list;
    provider->FillSearchResults(&list);
    EXPECT_EQ(list.items, (std::vector<std::string>{"Frankfurt am Main (Hessen)",
                                                    "Frankfurt (Oder)", "Frankfurt-Höchst"}));
    // Display names from the last search map back to their identifiers.
    EXPECT_STREQ(provider->GetLocationId("Frankfurt (Oder)"), "DE0002990");
    const auto requests = site.requests();
    ASSERT_EQ(requests.size(), 1u);
    // An ASCII name goes into the query unencoded.
    EXPECT_EQ(requests[0].target, "/;land=DE/suche?search=Frankfurt");
    EXPECT_EQ(requests[0].userAgent, "Microsoft Internet Explorer");
}

TEST_F(WetterComPlugin, PeltaroSearchesAndRefreshesACity) {
    ProcessResult run = Peltaro(env, "--search WetterCom Berlin");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Berlin\tDE0001020\n");
    run = Peltaro(env, "--search WetterCom München");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "München, Bayern\tDE0003456\n");
    // "ü" is sent as its UTF-8 bytes in lowercase hex.
    EXPECT_EQ(site.requests().back().target, "/;land=DE/suche?search=M%c3%bcnchen");
    run = Peltaro(env, "--search WetterCom Atlantis");
    // A search with no match still exits 0 and prints nothing.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");

    AddCity("Berlin", "WetterCom", kPlugin, "DE0001020");
    site.clearRequests();
    run = Peltaro(env, "--city Berlin");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto requests = site.requests();
    // A refresh requests one page for each of days 1 to 7, in order, and nothing else.
    ASSERT_EQ(requests.size(), 7u);
    for (size_t n = 0; n < requests.size(); ++n) {
        EXPECT_EQ(requests[n].target,
                  "/;city=DE0001020;day=" + std::to_string(n + 1) + ";land=DE/vorhersage");
        EXPECT_EQ(requests[n].userAgent, "Microsoft Internet Explorer");
    }

    TiXmlDocument doc;
    const TiXmlElement* today = Day(env, doc, "WetterCom", "Berlin", 0);
    // On failure the message shows the written file, to help find the missing element.
    ASSERT_NE(today, nullptr) << testsupport::readFile(env.appData() / "forecast.xml");
    const TiXmlElement* morning = today->FirstChildElement("dot0");
    EXPECT_EQ(Attribute(morning, "tempM"), 12);
    EXPECT_EQ(Attribute(morning, "windSpeed"), 5);
    EXPECT_EQ(Attribute(morning, "windDir"), 3);
    TiXmlDocument doc1;
    const TiXmlElement* noon = Day(env, doc1, "WetterCom", "Berlin", 1)->FirstChildElement("dot1");
    EXPECT_EQ(Attribute(noon, "precipitation"), 3);  // "mäßiger Regen" on an ISO-8859-1 page
    TiXmlDocument doc3;
    const TiXmlElement* day3 = Day(env, doc3, "WetterCom", "Berlin", 3);
    // Day 3's page has three blocks, so its night is written as -666. Day 4's night still reads 8
    // because the next page starts its own day.
    EXPECT_EQ(Attribute(day3->FirstChildElement("dot3"), "tempM"), -666);
    TiXmlDocument doc4;
    EXPECT_EQ(
        Attribute(Day(env, doc4, "WetterCom", "Berlin", 4)->FirstChildElement("dot3"), "tempM"), 8);

    // Some value of the saved week is out of range, so a report is sent. Its error_data starts
    // with provider, city and the first ERROR_CFS_ token.
    ASSERT_TRUE(reports.waitForRequests(1, 5s));
    const std::string target = reports.requests()[0].target;
    EXPECT_EQ(QueryValue(target, "app_ver"), "459");
    EXPECT_EQ(QueryValue(target, "error_data").rfind("WetterCom->Berlin->ERROR_CFS_", 0), 0u)
        << target;
}

TEST_F(WetterComPlugin, PagesWithoutValuesOrABadCodeWriteNothing) {
    AddCity("Nirgendwo", "WetterCom", kPlugin, "DE0000000");
    ProcessResult run = Peltaro(env, "--city Nirgendwo");
    // All seven pages are fetched but hold no values, so the run fails without writing a file and
    // the report starts with the temperature error.
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(env.appData() / "forecast.xml"));
    EXPECT_EQ(site.requests().size(), 7u);
    ASSERT_TRUE(reports.waitForRequests(1, 5s));
    EXPECT_EQ(QueryValue(reports.requests()[0].target, "error_data")
                  .rfind("WetterCom->Nirgendwo->ERROR_CFS_TEMP", 0),
              0u);

    site.clearRequests();
    AddCity("Anderswo", "WetterCom", kPlugin, "DE0001020;day=9");
    // This identifier is refused before any page is requested, so the site log stays empty.
    EXPECT_EQ(Peltaro(env, "--city Anderswo").status, 1);
    EXPECT_TRUE(site.requests().empty());
}

}  // namespace
