// Update Weather end to end on the offscreen platform, as a new user would meet it: a city set up
// for AccuWeather against the stand-in site, the real plug-in, the real download dialog over a
// view window, the real forecast file and the main-screen panels showing the result.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/update_weather.h"
#include "common/registry.h"
#include "forecast/forecast_model.h"
#include "tests/dialogs/dialog_test_host.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"
#include "ui/controls/main_panels.h"
#include "ui/dialogs/dlg_download.h"

namespace {

namespace fs = std::filesystem;

// The plug-in that AddParis registers as the city's ProviderDLL by default; one test passes a path
// to a file that is not there instead.
const std::string kPlugin = std::string(NIMBRELLE_RUNTIME_DIR) + "/wpVarlo.so";

// Reads the product key's LastError stage; the read's result is ignored, so the tests compare only
// the text, expecting "" once an update has finished.
std::string LastError() {
    std::string value;
    RegReadString(HKEY_CURRENT_USER, kProductKey, "LastError", &value);
    return value;
}

// True only when the city's key holds an UpdateTime value that reads into a SystemTime; the tests
// treat it as the sign that a download was stored.
bool HasUpdateTime(const std::string& city) {
    SystemTime t{};
    uint32_t size = sizeof t;
    return RegReadBinary(HKEY_CURRENT_USER, kLocationsKey + city, "UpdateTime", &t, &size);
}

class UpdateWeatherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(site.running());
        env.set("NIMBRELLE_SITE_ACCUWEATHER", site.baseUrl());
        env.set("NIMBRELLE_REPORT_SERVER", site.baseUrl() + "/");
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "CheckForUpdates", 1);
    }

    // Writes the city's provider, plug-in and location entries, then loads and selects so that
    // Current() is Paris; the reload must follow the writes because the list is read from the
    // registry.
    void AddParis(const std::string& pluginPath = kPlugin) {
        const std::string key = kLocationsKey + std::string("Paris, France");
        RegWriteString(HKEY_CURRENT_USER, key, "ProviderName", "AccuWeather");
        RegWriteString(HKEY_CURRENT_USER, key, "ProviderDLL", pluginPath);
        RegWriteString(HKEY_CURRENT_USER, key, "LocationID", "en/fr/paris/623");
        RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", "Paris, France");
        locations.LoadAll();
        locations.SelectCurrent();
    }

    // The main window's part: fades, the reload into the panels, the new-version hook.
    WeatherRefreshSteps Steps() {
        // Each step appends its name to order, so a test can check which steps ran and in what
        // sequence; reload reads the forecast and shows day 0, period 0 on the panels.
        WeatherRefreshSteps steps;
        steps.fadeOut = [this] { order += "out "; };
        steps.reload = [this] {
            order += "reload ";
            ReloadForecast(locations, true, [this] { panels.Show(*locations.Current(), 0, 0); });
        };
        steps.fadeIn = [this] { order += "in "; };
        steps.checkForNewVersion = [this] { order += "check"; };
        return steps;
    }

    testsupport::TempEnv env;
    DialogTestHost host;
    standin::Server site{standin::SitesFolder() / "accuweather"};
    LocationList locations;
    MainPanels panels{PanelContext{}};
    std::string order;
};

TEST_F(UpdateWeatherTest, WithoutACityNothingHappensAndNoStageIsLeft) {
    // Before LoadAll the list has no current record, so nothing runs.
    EXPECT_EQ(UpdateWeather(locations, Steps()), 0);  // no record is current
    locations.LoadAll();
    locations.SelectCurrent();  // the placeholder: its key names no plug-in
    ASSERT_NE(locations.Current(), nullptr);
    EXPECT_TRUE(locations.Current()->noCity);
    EXPECT_EQ(UpdateWeather(locations, Steps()), 0);
    EXPECT_EQ(LastError(), "");
    // Zero pauses means no download dialog was opened.
    EXPECT_EQ(host.pauses, 0);
    EXPECT_EQ(order, "");
    EXPECT_TRUE(site.requests().empty());
}

TEST_F(UpdateWeatherTest, APluginThatCannotBeLoadedEndsSilently) {
    AddParis(std::string(NIMBRELLE_RUNTIME_DIR) + "/wpMissing.so");
    EXPECT_EQ(UpdateWeather(locations, Steps()), 0);
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(host.pauses, 0);
    EXPECT_FALSE(HasUpdateTime("Paris, France"));
}

TEST_F(UpdateWeatherTest, TheStandInForecastReachesThePanels) {
    AddParis();
    bool progressShown = false;
    // While the dialog is up, LastError already starts with the dialog's download stage; the check
    // at the end of the test shows it is cleared again once the update has finished.
    WhenDialogRuns([&](DialogWindow& d) {
        progressShown = d.IsWindow() && LastError().rfind("ERROR_DLG_FAILED_DOWNLOAD", 0) == 0;
    });
    EXPECT_EQ(UpdateWeather(locations, Steps()), kDownloadFinished);
    EXPECT_TRUE(progressShown);
    // All four steps run, in this order, only after a successful download.
    EXPECT_EQ(order, "out reload in check");
    EXPECT_TRUE(HasUpdateTime("Paris, France"));
    EXPECT_TRUE(fs::exists(env.appData() / "forecast.xml"));
    // The stand-in's morning of today: 3 degrees.
    EXPECT_EQ(locations.Current()->days[0].periods[0].values.tempM, 3);
    EXPECT_TRUE(panels.periodAvailable());
    EXPECT_EQ(panels.temperature().meanText(), TemperatureText(3, true));
    EXPECT_EQ(LastError(), "");
    // One pause and one resume: the dialog ran once and gave the window back.
    EXPECT_EQ(host.pauses, 1);
    EXPECT_EQ(host.resumes, 1);
}

TEST_F(UpdateWeatherTest, WithTheSiteDownTheDialogShowsErrorAndTheOldForecastStays) {
    AddParis();
    ASSERT_EQ(UpdateWeather(locations, Steps()), kDownloadFinished);
    // A snapshot of the file and the update time taken after the first success, to compare against
    // after the failure.
    const std::string before = testsupport::readFile(env.appData() / "forecast.xml");
    SystemTime stamp{};
    uint32_t size = sizeof stamp;
    RegReadBinary(HKEY_CURRENT_USER, kLocationsKey + std::string("Paris, France"), "UpdateTime",
                  &stamp, &size);
    order.clear();

    // The site is down: nothing answers on its address.
    env.set("NIMBRELLE_SITE_ACCUWEATHER", "http://127.0.0.1:1");
    // Port 1 answers nothing, so the plug-in fails; an empty order shows that no fade, reload or
    // check step ran.
    EXPECT_EQ(UpdateWeather(locations, Steps()), kDownloadFailed);
    EXPECT_EQ(order, "");
    EXPECT_EQ(testsupport::readFile(env.appData() / "forecast.xml"), before);
    EXPECT_EQ(locations.Current()->days[0].periods[0].values.tempM, 3);
    EXPECT_EQ(panels.temperature().meanText(), TemperatureText(3, true));
    SystemTime after{};
    size = sizeof after;
    RegReadBinary(HKEY_CURRENT_USER, kLocationsKey + std::string("Paris, France"), "UpdateTime",
                  &after, &size);
    EXPECT_EQ(std::memcmp(&after, &stamp, sizeof stamp), 0);
    // Exactly one error report is made; its data begins with the provider name and the base
    // address that failed.
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].code, "ERROR_CANT_RETRIEVE_FORECAST");
    EXPECT_EQ(host.reports[0].data.rfind("AccuWeather http://127.0.0.1:1/", 0), 0u)
        << host.reports[0].data;
    // The stage is cleared after a failure too.
    EXPECT_EQ(LastError(), "");
}

TEST_F(UpdateWeatherTest, PagesWithoutAForecastFailAndTheOldForecastStays) {
    AddParis();
    ASSERT_EQ(UpdateWeather(locations, Steps()), kDownloadFinished);
    const std::string before = testsupport::readFile(env.appData() / "forecast.xml");
    order.clear();

    // Every page of the city answers, but with a page that holds no forecast (a captcha).
    const fs::path root = env.root() / "captcha-site";
    fs::copy(standin::SitesFolder() / "accuweather", root, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(root / "m/en-us/fr/paris")) {
        if (entry.is_regular_file())
            testsupport::writeFile(entry.path(), "<html><body>Are you human?</body></html>");
    }
    // A second server serves the copy; both variables are pointed at it, so the consistency report
    // lands in its request log.
    standin::Server captcha{root};
    ASSERT_TRUE(captcha.running());
    env.set("NIMBRELLE_SITE_ACCUWEATHER", captcha.baseUrl());
    env.set("NIMBRELLE_REPORT_SERVER", captcha.baseUrl() + "/");

    EXPECT_EQ(UpdateWeather(locations, Steps()), kDownloadFailed);
    EXPECT_EQ(order, "");
    EXPECT_EQ(testsupport::readFile(env.appData() / "forecast.xml"), before);
    EXPECT_EQ(locations.Current()->days[0].periods[0].values.tempM, 3);
    // The consistency report says what was missing.
    bool reported = false;
    for (const auto& request : captcha.requests())
        reported |= request.target.find("CHECK%5fFOR%5fCONSISTENCY") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
