// The settings dialog in the real main window on the offscreen platform, with the real
// AccuWeather and Open-Meteo plug-ins against their stand-in sites: a new user picks a city and
// sees its weather;
// Cancel leaves the settings store as it was; the city page's behaviour on bad input.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <sstream>

#include "app/orvella.h"
#include "app/screen_record.h"
#include "common/registry.h"
#include "platform/gui/file_chooser.h"
#include "tests/app/gui_fixture.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"
#include "tools/reg/reg_command.h"
#include "ui/controls/temp_label.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_window.h"
#include "ui/settings/settings_dialog.h"

// The leak checker stops with a crash of its own while it reads the dynamic thread-local blocks
// of a library that a plug-in pulled in and that went with the plug-in's unloading. Not scanning
// thread-local storage can only add leak reports, never hide one.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}

namespace {

const std::string kRuntime = NIMBRELLE_RUNTIME_DIR;

std::string Export() {
    std::ostringstream out, err;
    RunRegCommand({"export"}, out, err);
    return out.str();
}

std::string ReadText(const std::string& key, const char* name) {
    std::string value;
    RegReadString(HKEY_CURRENT_USER, key, name, &value);
    return value;
}

template <typename T>
T* Find(const char* name) {
    CDlgSettings* dialog = ActiveSettingsDialog();
    return dialog ? dialog->findChild<T*>(name) : nullptr;
}

// Queued, so that a modal loop it starts does not run inside the driver's step; *done is set
// once the click's handling (a whole search, say) has returned.
void Click(const char* button, bool* done = nullptr) {
    QPushButton* b = Find<QPushButton>(button);
    ASSERT_NE(b, nullptr) << button;
    if (done) *done = false;
    QTimer::singleShot(0, b, [b, done] {
        b->click();
        if (done) *done = true;
    });
}

// Runs steps one after another while a modal loop runs: each step is retried every 20 ms until
// it returns true.
class Driver {
  public:
    explicit Driver(std::vector<std::function<bool()>> steps) : steps_(std::move(steps)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (busy_ || next_ >= steps_.size()) return;
            busy_ = true;
            if (steps_[next_]()) ++next_;
            busy_ = false;
        });
        timer_.start();
    }
    bool done() const { return next_ == steps_.size(); }

  private:
    std::vector<std::function<bool()>> steps_;
    size_t next_ = 0;
    bool busy_ = false;
    QTimer timer_;
};

class SettingsDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGuiApplication();
        FillScreenRecord();
        ASSERT_TRUE(site.running());
        ASSERT_TRUE(reports.running());
        env.set("NIMBRELLE_SITE_ACCUWEATHER", site.baseUrl());
        env.set("NIMBRELLE_REPORT_SERVER", reports.baseUrl() + "/");
        env.set("LC_ALL", "en_US.UTF-8");
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", 50);
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "CheckForUpdates", 0);
        // No updater run at start, whose reload request would fade the window meanwhile.
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "AutoUpdating", 0);
    }
    void Start() {
        CommandLine line;
        line.minimized = true;
        app.SetCommandLine(line);
        ASSERT_TRUE(app.Start(kRuntime + "/nimbrelle", true));
        app.frameWindow()->Send(WM_SHOW_FRAME, 0, 0);
        ASSERT_NE(app.panels(), nullptr);
    }
    void TearDown() override {
        platform::SetFileChooser({});
        app.Release();
    }
    void AddParis() {
        const std::string key = kLocationsKey + std::string("Paris, France");
        RegWriteString(HKEY_CURRENT_USER, key, "ProviderName", "AccuWeather");
        RegWriteString(HKEY_CURRENT_USER, key, "ProviderDLL", kRuntime + "/wpVarlo.so");
        RegWriteString(HKEY_CURRENT_USER, key, "LocationID", "en/fr/paris/623");
        RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", "Paris, France");
    }

    testsupport::TempEnv env;
    standin::Server site{standin::SitesFolder() / "accuweather"};
    standin::Server reports;
    COrvella app;
};

TEST_F(SettingsDialogTest, ANewUserPicksACityAndSeesItsWeather) {
    Start();
    ASSERT_TRUE(app.location()->noCity);
    bool overView = false, paused = false, addMode = false, searchDisabled = false;
    bool searched = false;
    Driver driver({
        [&] {
            CDlgSettings* dialog = ActiveSettingsDialog();
            if (!dialog) return false;
            overView = dialog->parentWidget() == app.frameWindow()->widget() &&
                       dialog->geometry().width() == app.innerWindow()->ClientWidth();
            paused = !app.IsAnimating() && OpenDialogCount() == 1;
            addMode = Find<QTabWidget>("tabs")->count() == 2;  // City and About
            searchDisabled = !Find<QPushButton>("searchButton")->isEnabled();
            EXPECT_EQ(Find<QComboBox>("servers")->currentText(), "AccuWeather");
            Find<QLineEdit>("search")->setText("Paris");
            Click("searchButton", &searched);
            return true;
        },
        [&] {
            if (!searched) return false;
            QListWidget* cities = Find<QListWidget>("cities");
            const auto found = cities->findItems("Paris, France", Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            if (found.empty()) return true;
            cities->setCurrentItem(found.front());
            Click("ok");
            return true;
        },
    });
    // The tap on the message panel of a window without a city.
    const Area panel = app.panels()->forePanel().PanelRect();
    const intptr_t at = MakeLParam(panel.x + panel.width / 2, panel.y + panel.height / 2);
    app.innerWindow()->Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    app.innerWindow()->Send(WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(PumpUntil([&] { return driver.done() && OpenDialogCount() == 0; }, 30000));
    EXPECT_TRUE(overView);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(addMode);
    EXPECT_TRUE(searchDisabled);

    const std::string key = kLocationsKey + std::string("Paris, France");
    EXPECT_EQ(ReadText(kProductKey, "LocationName"), "Paris, France");
    EXPECT_EQ(ReadText(key, "ProviderName"), "AccuWeather");
    EXPECT_EQ(ReadText(key, "ProviderDLL"), kRuntime + "/wpVarlo.so");
    EXPECT_EQ(ReadText(key, "LocationID"), "en/fr/paris/623");
    // Update Weather ran: the forecast is there and the panels show it.
    ASSERT_TRUE(PumpUntil([&] { return app.panels()->periodAvailable(); }, 20000));
    EXPECT_FALSE(app.location()->noCity);
    EXPECT_EQ(app.panels()->header().title(), "Paris, France");
    const int temperature = app.location()->days[app.day()].periods[app.period()].values.tempM;
    EXPECT_NE(temperature, -666);
    EXPECT_EQ(app.panels()->temperature().meanText(), TemperatureText(temperature, true));
    EXPECT_TRUE(app.IsAnimating());
    std::string stage;
    EXPECT_FALSE(RegReadString(HKEY_CURRENT_USER, kProductKey, "LastError", &stage)) << stage;
}

TEST_F(SettingsDialogTest, ANewUserWithoutConfiguredSitesGetsOpenMeteo) {
    // Only the live service is reachable: the country's own service has no address.
    standin::Server openMeteo{standin::SitesFolder() / "open-meteo"};
    ASSERT_TRUE(openMeteo.running());
    env.set("NIMBRELLE_SITE_ACCUWEATHER", "");
    env.set("NIMBRELLE_SITE_OPEN_METEO", openMeteo.baseUrl());
    env.set("NIMBRELLE_SITE_OPEN_METEO_GEOCODING", openMeteo.baseUrl());
    Start();
    bool searched = false, geoNamesShown = false;
    Driver driver({
        [&] {
            if (!ActiveSettingsDialog()) return false;
            EXPECT_EQ(Find<QComboBox>("servers")->currentText(), "Open-Meteo");
            Find<QLineEdit>("search")->setText("Zürich");
            Click("searchButton", &searched);
            return true;
        },
        [&] {
            if (!searched) return false;
            for (QLabel* label : ActiveSettingsDialog()->findChildren<QLabel*>())
                geoNamesShown |=
                    label->isVisible() && label->text() == "Location data based on GeoNames";
            QListWidget* cities = Find<QListWidget>("cities");
            const auto found = cities->findItems("Zürich, Zurich, Switzerland", Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            if (found.empty()) return true;
            cities->setCurrentItem(found.front());
            Click("ok");
            return true;
        },
    });
    const Area panel = app.panels()->forePanel().PanelRect();
    const intptr_t at = MakeLParam(panel.x + panel.width / 2, panel.y + panel.height / 2);
    app.innerWindow()->Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    app.innerWindow()->Send(WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(PumpUntil([&] { return driver.done() && OpenDialogCount() == 0; }, 30000));
    EXPECT_TRUE(geoNamesShown);

    const std::string key = kLocationsKey + std::string("Zürich, Zurich, Switzerland");
    EXPECT_EQ(ReadText(key, "ProviderName"), "Open-Meteo");
    EXPECT_EQ(ReadText(key, "ProviderDLL"), kRuntime + "/wpOpenMeteo.so");
    EXPECT_EQ(ReadText(key, "LocationID"), "47.3667,8.5500,Europe/Zurich,429");
    ASSERT_TRUE(PumpUntil([&] { return app.panels()->periodAvailable(); }, 20000));
    const int temperature = app.location()->days[app.day()].periods[app.period()].values.tempM;
    EXPECT_NE(temperature, -666);
    EXPECT_EQ(app.panels()->temperature().meanText(), TemperatureText(temperature, true));
    bool forecastAsked = false;
    for (const auto& request : openMeteo.requests())
        forecastAsked |= request.target.rfind("/v1/forecast?", 0) == 0;
    EXPECT_TRUE(forecastAsked);
}

TEST_F(SettingsDialogTest, ExitWhileTheDialogIsOpenEndsIt) {
    Start();
    bool closeSent = false;
    Driver driver({
        [&] {
            if (!ActiveSettingsDialog()) return false;
            // Exit from the tray menu while the dialog is up.
            app.innerWindow()->Post(WM_CLOSE, 0, 0);
            closeSent = true;
            return true;
        },
    });
    app.SelectCityCommand();
    EXPECT_TRUE(closeSent);
    EXPECT_EQ(ActiveSettingsDialog(), nullptr);
    EXPECT_TRUE(PumpUntil([] { return OpenDialogCount() == 0; }, 5000));
    EXPECT_EQ(ReadText(kProductKey, "LocationName"), "");
}

TEST_F(SettingsDialogTest, CancelLeavesTheStoreAsItWas) {
    AddParis();
    Start();
    const std::string before = Export();
    Driver driver({[&] {
        if (!ActiveSettingsDialog()) return false;
        // Changes on several pages, then Cancel.
        Find<QComboBox>("blur")->setCurrentIndex(4);
        Find<QComboBox>("moonShading")->setCurrentIndex(0);
        Find<QLineEdit>("dateFormat")->setText("yyyy");
        Click("cancel");
        return true;
    }});
    EXPECT_EQ(app.RunSettingsDialog(kSettingsFull), 0);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(Export(), before);
    EXPECT_TRUE(app.IsAnimating());
}

TEST_F(SettingsDialogTest, TheCityPageOnBadInput) {
    AddParis();
    Start();
    const std::string before = Export();
    std::string restartHint;
    bool prefilled = false;
    int customItems = 0;
    std::string panoramaAfterBadFile;
    bool searched = false;
    Driver driver({
        [&] {
            if (!ActiveSettingsDialog()) return false;
            QListWidget* cities = Find<QListWidget>("cities");
            prefilled = cities->count() == 1 && cities->currentItem() &&
                        cities->currentItem()->text() == "Paris, France";
            restartHint = Find<QLabel>("restartHint")->text().toStdString();
            // The site is down: the search fails and the list stays.
            env.set("NIMBRELLE_SITE_ACCUWEATHER", "http://127.0.0.1:1");
            Find<QLineEdit>("search")->setText("Paris");
            Click("searchButton", &searched);
            return true;
        },
        [&] {
            if (!searched) return false;
            EXPECT_EQ(Find<QListWidget>("cities")->count(), 1);
            // A search the service answers with nothing.
            env.set("NIMBRELLE_SITE_ACCUWEATHER", site.baseUrl());
            Find<QLineEdit>("search")->setText("Nowhere");
            Click("searchButton", &searched);
            return true;
        },
        [&] {
            if (!searched) return false;
            EXPECT_EQ(Find<QListWidget>("cities")->count(), 0);
            // "Browse..." with a file that is no picture keeps the panorama shown; a picture
            // becomes the seventh item.
            QComboBox* panorama = Find<QComboBox>("panorama");
            const std::string notAPicture = (env.root() / "notes.jpg").string();
            testsupport::writeFile(notAPicture, "text");
            platform::SetFileChooser([&](const platform::FileChoice&) { return notAPicture; });
            panorama->setCurrentIndex(6);
            emit panorama->activated(6);
            panoramaAfterBadFile = panorama->currentText().toStdString();
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::blue);
            const std::string picture = (env.root() / "lake.png").string();
            image.save(QString::fromStdString(picture));
            platform::SetFileChooser([picture](const platform::FileChoice&) { return picture; });
            emit panorama->activated(6);
            customItems = panorama->count();
            EXPECT_EQ(panorama->currentText(), "lake.png");
            Click("cancel");
            return true;
        },
    });
    EXPECT_EQ(app.RunSettingsDialog(kSettingsFull), 0);
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(prefilled);
    EXPECT_EQ(restartHint, "You must restart NIMBRELLE for the changes to take effect");
    EXPECT_EQ(panoramaAfterBadFile, "Panorama \u21161");
    EXPECT_EQ(customItems, 9);  // six, the picture, "Browse...", "Browse on WWW..."
    // The empty answer was logged; "Nowhere" is no probe city, so nothing was reported for it.
    std::string log = testsupport::readFile(env.appData() / "logMain.txt");
    std::erase(log, '\0');  // UTF-16LE, ASCII here
    EXPECT_NE(log.find("ERROR:\tLocation(s) by string \"Nowhere\" not found!"), std::string::npos);
    EXPECT_EQ(log.find("\"Paris\" not found"), std::string::npos);  // the failed search
    EXPECT_EQ(ReadText(kProductKey, "LocationName"), "Paris, France");
    EXPECT_EQ(Export(), before);
}

}  // namespace

namespace {

// Every page of the full dialog fits the display area's width (nothing cut off at the right);
// with NIMBRELLE_SCREENSHOTS_DIR set, each page is also saved there as settings-<n>.png.
TEST_F(SettingsDialogTest, EveryPageFitsTheDisplayArea) {
    AddParis();
    Start();
    const char* folder = std::getenv("NIMBRELLE_SCREENSHOTS_DIR");
    Driver driver({[&] {
        CDlgSettings* dialog = ActiveSettingsDialog();
        if (!dialog) return false;
        QTabWidget* tabs = Find<QTabWidget>("tabs");
        EXPECT_EQ(tabs->count(), 9);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            EXPECT_LE(tabs->currentWidget()->minimumSizeHint().width(), dialog->width())
                << tabs->tabText(i).toStdString();
            if (folder) dialog->grab().save(QString("%1/settings-%2.png").arg(folder).arg(i + 1));
        }
        Click("cancel");
        return true;
    }});
    EXPECT_EQ(app.RunSettingsDialog(kSettingsFull), 0);
    EXPECT_TRUE(driver.done());
}

}  // namespace
