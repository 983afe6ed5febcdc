// The report over a real view window on the offscreen platform, reading a real forecast file in
// a temporary data folder: the row of tiles and where it comes to rest, which tiles can be
// chosen, "REMOVE OBSOLETE" and the service's line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/registry.h"
#include "forecast/forecast_document.h"
#include "forecast/location_record.h"
#include "tests/dialogs/dialog_test_host.h"
#include "tests/support/temp_env.h"
#include "ui/dialogs/dlg_report.h"

namespace {

// A date element with its noon period, as a writer leaves it.
std::string Day(const std::string& name, int temperature, int clouds = 2) {
    // Builds a date element named by the caller, with one noon-period child whose temperature and
    // cloud values come from the parameters; the other attributes are fixed.
    return "<" + name + " sunriseHour=\"7\"><dot1 tempM=\"" + std::to_string(temperature) +
           "\" clouds=\"" + std::to_string(clouds) +
           "\" precipitation=\"1\" stormRain=\"0\" stormSnow=\"0\" /></" + name + ">";
}

std::string City(const std::string& name, const std::vector<std::string>& days) {
    std::string text = "<" + name + ">";
    for (const std::string& d : days) text += d;
    return text + "</" + name + ">";
}

// Days from `first` to `last` of December 2026.
std::vector<std::string> December(int first, int last) {
    std::vector<std::string> days;
    for (int d = first; d <= last; ++d)
        days.push_back(Day("day_" + std::to_string(d) + ".12.2026", d));
    return days;
}

// Overwrites the whole forecast file, with every city placed under the one provider element.
void WriteForecast(const std::string& cities) {
    testsupport::writeFile(
        ForecastFilePath(),
        "<?xml version=\"1.0\" encoding=\"Windows-1251\"?><forecast><AccuWeather>" + cities +
            "</AccuWeather></forecast>");
}

void Tap(DialogWindow& d, int x, int y) {
    d.window()->Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
    d.window()->Send(WM_LBUTTONUP, 0, MakeLParam(x, y));
}

// Gives each tile's day of the month, in the dialog's panel order.
std::vector<int> TileDays(const CDlgReport& dialog) {
    std::vector<int> days;
    for (const auto& panel : dialog.reportPanels()) days.push_back(panel->date().day);
    return days;
}

class ReportDialog : public ::testing::Test {
  protected:
    // The fixed clock defines today for every test, and the panel context reads the time from it.
    ReportDialog() {
        paris.noCity = false;
        paris.keyName = "Paris";
        paris.providerName = "AccuWeather";
        paris.alias = "Home";
        SystemTime now;
        now.year = 2026;
        now.month = 12;
        now.day = 13;
        now.hour = 12;
        clock.Set(now);
        context.clock = &clock;
    }
    // Waits until the row rests with the tile of that day at x.
    bool RestsWith(const CDlgReport& dialog, int day, int x) {
        // Polls until the tile for that day sits at x and the scroll speed is below 1; it fails if
        // no tile has that day or if WaitFor gives up.
        return WaitFor([&] {
            for (const auto& panel : dialog.reportPanels())
                if (panel->date().day == day)
                    return panel->rect().x == x && std::abs(dialog.inertia().velocity) < 1.0f;
            return false;
        });
    }

    testsupport::TempEnv env;
    DialogTestHost host;
    LocationRecord paris;
    FixedClock clock{SystemTime{}};
    PanelContext context;
};

TEST_F(ReportDialog, AShortRowRestsCentredAndOnlyTheWeekFromTodayCanBeChosen) {
    // Out of order, a duplicate date and a name that is no date.
    WriteForecast(City(
        "Paris", {Day("day_21.12.2026", 1), Day("day_13.12.2026", 2), Day("day_99.1.2026", 3),
                  Day("day_12.12.2026", 4), Day("day_13.12.2026", 5), Day("day_x.12.2026", 6)}));
    // The loader sorts the tiles by date, keeps only the first of the duplicates and drops names
    // that are no valid date, which leaves 12, 13 and 21.
    CDlgReport dialog(paris, context);
    EXPECT_EQ(dialog.header().title(), "Home");
    EXPECT_EQ(TileDays(dialog), (std::vector<int>{12, 13, 21}));
    EXPECT_EQ(dialog.reportPanels()[1]->temperatureText(), "+2\u00B0");  // the first 13.12
    EXPECT_EQ(dialog.todayIndex(), 1);
    EXPECT_TRUE(dialog.reportPanels()[1]->today());
    EXPECT_EQ(dialog.leftLimit(), 30);  // (240 - 3 x 60) / 2
    // 30 plus two tiles of 60 gives 150, the x of the last tile when the row rests.
    EXPECT_EQ(dialog.rightLimit(), 150);
    EXPECT_EQ(dialog.reportPanels()[0]->rect().x, 240);  // slides in from the right

    bool open = false;
    WhenDialogRuns([&](DialogWindow& d) {
        // Resting with day 12 at x 30 means the short row is centred.
        ASSERT_TRUE(RestsWith(dialog, 12, 30));
        // With tiles at 30, 90 and 150, the taps at 60 and 180 hit days 12 and 21, outside the
        // week from today, so the dialog stays open.
        Tap(d, 60, 200);   // yesterday
        Tap(d, 180, 200);  // eight days ahead (the clock moved back)
        // A drag cannot move the row away: it springs back.
        d.window()->Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(100, 200));
        d.window()->Send(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(160, 200));
        d.window()->Send(WM_LBUTTONUP, 0, MakeLParam(160, 200));
        // open records that neither those taps nor the drag ended the dialog.
        open = !d.IsEnded();
        ASSERT_TRUE(RestsWith(dialog, 12, 30));
        Tap(d, 120, 200);  // today
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(open);
    // Days are counted from today as day one, so choosing today gives 1.
    EXPECT_EQ(ReportChosenDay(), 1);
}

TEST_F(ReportDialog, ALongRowRestsWithTodayAtTheLeftAndTheDayAfterTomorrowIsDayThree) {
    WriteForecast(City("Paris", December(10, 19)));
    std::string breadcrumb;
    {
        CDlgReport dialog(paris, context);
        WhenDialogRuns([&](DialogWindow& d) {
            RegReadString(HKEY_CURRENT_USER, kProductKey, "LastError", &breadcrumb);
            // Ten 60-pixel tiles are wider than 240, so today rests at x 0 with the earlier days
            // off to the left; x 150 falls in the third tile, 120 to 180.
            ASSERT_TRUE(RestsWith(dialog, 13, 0));
            Tap(d, 150, 200);  // 15 December: today + 2
        });
        EXPECT_EQ(dialog.DoModal(), 1);
        EXPECT_EQ(ReportChosenDay(), 3);
    }
    // The breadcrumb is set during the run and removed once DoModal returns.
    EXPECT_EQ(breadcrumb, "ERROR_DLG_FAILED_REPORT");
    std::string stage;
    EXPECT_FALSE(RegReadString(HKEY_CURRENT_USER, kProductKey, "LastError", &stage)) << stage;
}

TEST_F(ReportDialog, RemoveObsoleteLeavesTodayFirstAndOtherCitiesAsTheyWere) {
    WriteForecast(City("Berlin", December(1, 19)) + City("Paris", December(10, 19)));
    CDlgReport dialog(paris, context);
    // Only Paris's days count: it has three days before today, so today's index is 3, and the
    // right limit is 240 minus one tile.
    EXPECT_EQ(dialog.todayIndex(), 3);
    EXPECT_EQ(dialog.leftLimit(), 0);
    EXPECT_EQ(dialog.rightLimit(), 180);
    WhenDialogRuns([&](DialogWindow& d) {
        ASSERT_TRUE(RestsWith(dialog, 13, 0));
        EXPECT_TRUE(WaitFor([&] { return dialog.leftArrowOpacity() > 0; }));  // past days left
        // Taps the centre of the menu bar's right button, which removes the past days, so today
        // becomes the first tile.
        const Area key = dialog.menuBar().rightButton()->absoluteRect();
        Tap(d, key.x + key.width / 2, key.y + key.height / 2);
        EXPECT_EQ(dialog.todayIndex(), 0);
        EXPECT_EQ(TileDays(dialog), (std::vector<int>{13, 14, 15, 16, 17, 18, 19}));
        d.window()->Send(WM_KEYUP, VK_ESCAPE, 0);
    });
    // Escape returns 0 and leaves no chosen day.
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_EQ(ReportChosenDay(), 0);
    const std::string text = testsupport::readFile(ForecastFilePath());
    // The file is rewritten without any past day after the Paris element, while the Berlin element
    // before it stays exactly as written.
    EXPECT_EQ(text.find("<day_12.12.2026", text.find("<Paris")), std::string::npos);
    EXPECT_NE(text.find(City("Berlin", December(1, 19))), std::string::npos);
}

TEST_F(ReportDialog, TheServiceLineNamesTheSiteAndOpensIt) {
    struct Case {
        const char* provider;
        const char* text;
        const char* address;
    } cases[] = {
        {"AccuWeather", "according data from www.accuweather.com", "https://www.accuweather.com/"},
        {"Open-Meteo", "Weather data by Open-Meteo.com", "https://open-meteo.com/"},
        {"MET_Norway", "Data from MET Norway", "https://www.met.no/en"},
        {"Unknown", "", ""},
    };
    for (const Case& c : cases) {
        // Maps a provider name to its line text and address; an unknown name gets empty text and
        // an empty address.
        const ServiceLink link = ServiceLinkOf(c.provider);
        EXPECT_EQ(link.text, c.text);
        EXPECT_EQ(link.address, c.address);
    }

    // No file at all: the report still opens, with its line.
    std::vector<std::string> opened;
    // Replaces the address opener so the test records addresses instead of opening them, and it is
    // reset to null after the run.
    SetOpenAddressFunction([&](const std::string& address) { opened.push_back(address); });
    CDlgReport dialog(paris, context);
    EXPECT_TRUE(dialog.reportPanels().empty());
    const Area line = dialog.hyperlink().absoluteRect();
    // The service line sits directly on top of the menu bar.
    EXPECT_EQ(line.y + line.height, dialog.menuBar().rect().y);
    WhenDialogRuns([&](DialogWindow& d) {
        Tap(d, line.x + line.width / 2, line.y + line.height / 2);
        d.window()->Send(WM_KEYUP, VK_ESCAPE, 0);
    });
    dialog.DoModal();
    SetOpenAddressFunction(nullptr);
    // The tap opens the site of the record's provider exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.accuweather.com/"});
}

}  // namespace
