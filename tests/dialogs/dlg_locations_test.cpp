// The cities dialog over a real view window on the offscreen platform, reading and writing a
// real settings store in a temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/registry.h"
#include "platform/gui/messages.h"
#include "skin/skin_selection.h"
#include "tests/dialogs/dialog_test_host.h"
#include "tests/support/temp_env.h"
#include "ui/dialogs/dlg_locations.h"

namespace {

using Panel = CDlgLocations::CLocationPanel;

// Creates a city key under the locations key by writing its provider value; the alias value is
// written only for a non-empty alias, so without one the dialog captions the panel with the key
// name itself.
void AddCity(const std::string& key, const std::string& alias = "") {
    RegWriteString(HKEY_CURRENT_USER, kLocationsKey + key, "ProviderName", "AccuWeather");
    if (!alias.empty())
        RegWriteString(HKEY_CURRENT_USER, kLocationsKey + key, "LocationAlias", alias);
}

// The string starts empty, so a missing current-city value is expected to compare equal to "" in
// the checks below.
std::string LocationName() {
    std::string name;
    RegReadString(HKEY_CURRENT_USER, kProductKey, "LocationName", &name);
    return name;
}

// Checks the settings store rather than the dialog's panels, by listing the subkeys of the
// locations key and looking for an exact match.
bool CityExists(const std::string& key) {
    std::vector<std::string> keys;
    RegEnumSubkeys(HKEY_CURRENT_USER, kLocationsKey, &keys);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A tap is a button-down followed by a button-up at the same point, sent straight to the dialog's
// window.
void Tap(DialogWindow& d, int x, int y) {
    d.window()->Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
    d.window()->Send(WM_LBUTTONUP, 0, MakeLParam(x, y));
}

// Taps 20 pixels in from the panel's left edge at half its height, using the panel's absolute
// rectangle because the window takes window coordinates.
void TapPanel(DialogWindow& d, const Panel& panel) {
    const Area& r = panel.absoluteRect();
    Tap(d, r.x + 20, r.y + r.height / 2);
}

// The delete button's rectangle is relative to its panel, so the panel's absolute origin is added;
// a panel at (0, 100) with a cross at (200, 10, 30, 30) is tapped at (215, 125).
void TapCross(DialogWindow& d, const Panel& panel) {
    const Area& p = panel.absoluteRect();
    const Area& r = panel.deleteButton()->rect();
    Tap(d, p.x + r.x + r.width / 2, p.y + r.y + r.height / 2);
}

// Collects the captions in panel order, which is the order the dialog lists them.
std::vector<std::string> Captions(const CDlgLocations& dialog) {
    std::vector<std::string> out;
    for (const auto& p : dialog.panels()) out.push_back(p->caption());
    return out;
}

// Each test gets a fresh temporary environment holding the settings store, and a dialog host; env
// is declared first, so it is built before the host.
class CitiesDialog : public ::testing::Test {
  protected:
    testsupport::TempEnv env;
    DialogTestHost host;
};

TEST_F(CitiesDialog, WithoutCitiesOnlyAddIsListedAndChoosesAdd) {
    // A checkered main bar under the dialog: blurring or covering it would change it.
    const int barTop = 400 - GetSkinValues().MainMenuBarHeight;
    CSurface& back = BackBuffer();
    for (int y = barTop; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x)
            back.Row(y)[x] = (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000;
    CDlgLocations dialog;
    // With no city keys the only panel is the add entry, and it has no delete button.
    ASSERT_EQ(dialog.panels().size(), 1u);
    const Panel& add = *dialog.panels()[0];
    EXPECT_TRUE(add.isAdd());
    EXPECT_EQ(add.caption(), "Add city...");
    EXPECT_EQ(add.deleteButton(), nullptr);
    // The column ends right above the main bar.
    const SkinValues& skin = GetSkinValues();
    // The panel's bottom edge equals the bar's top row, so the column cannot overlap the bar.
    EXPECT_EQ(add.rect().y + add.rect().height, 400 - skin.MainMenuBarHeight);
    bool barKept = true;
    // The callback runs while the dialog is modal, and the flag it captures is read only after Run
    // returns.
    WhenDialogRuns([&](DialogWindow& d) {
        for (int y = barTop; y < 400; ++y)
            for (int x = 0; x < 240; ++x)
                barKept &=
                    d.picture()[static_cast<size_t>(y) * 240 + x] == ((x + y) % 2 ? 0xFFFFFFu : 0u);
        TapPanel(d, add);
    });
    EXPECT_EQ(dialog.Run(), CDlgLocations::kAdd);
    EXPECT_TRUE(barKept);
    EXPECT_FALSE(dialog.deletedAny());
}

TEST_F(CitiesDialog, TapOnACitySelectsItAndTheEmptyAreaCloses) {
    AddCity("Berlin");
    // The alias replaces the key name as the caption, so Paris shows the add caption yet stays a
    // city panel, and the real add panel still comes last.
    AddCity("Paris", "Add city...");  // an alias like the add caption is still a city
    AddCity("Wien", "Vienna");
    // The current-city value holds the key name Wien, not its alias, and this marks the third
    // panel as current.
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", "Wien");
    {
        CDlgLocations dialog;
        EXPECT_EQ(Captions(dialog),
                  (std::vector<std::string>{"Berlin", "Add city...", "Vienna", "Add city..."}));
        EXPECT_TRUE(dialog.panels()[2]->current());
        EXPECT_FALSE(dialog.panels()[0]->current());
        // Tapping Paris's panel selects it and stores its key name, not its caption, as the
        // current city.
        WhenDialogRuns([&](DialogWindow& d) { TapPanel(d, *dialog.panels()[1]); });
        EXPECT_EQ(dialog.Run(), CDlgLocations::kSelected);
    }
    EXPECT_EQ(LocationName(), "Paris");
    {
        CDlgLocations dialog;
        // A tap at (120, 20) hits no panel, so the dialog closes with kNothing and the current
        // city is left as it was.
        WhenDialogRuns([&](DialogWindow& d) { Tap(d, 120, 20); });
        EXPECT_EQ(dialog.Run(), CDlgLocations::kNothing);
    }
    EXPECT_EQ(LocationName(), "Paris");
    // Without a current city the cities are listed all the same, none marked.
    RegDeleteNamedValue(HKEY_CURRENT_USER, kProductKey, "LocationName");
    CDlgLocations dialog;
    EXPECT_EQ(dialog.panels().size(), 4u);
    for (const auto& p : dialog.panels()) EXPECT_FALSE(p->current());
}

TEST_F(CitiesDialog, DeleteAsksFirstThenHandsTheCurrentCityOn) {
    AddCity("Berlin");
    AddCity("Paris");
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", "Berlin");
    CDlgLocations dialog;
    bool askedFirst = false, disarmed = false, deleted = false;
    WhenDialogRuns([&](DialogWindow& d) {
        const Panel& berlin = *dialog.panels()[0];
        // The first tap on the cross only arms the panel: it shows the question and the key still
        // exists.
        TapCross(d, berlin);
        askedFirst = berlin.armed() && berlin.shown() == "Delete Berlin?" && CityExists("Berlin");
        Tap(d, 120, 20);  // a tap elsewhere disarms (and on the empty area closes)
        disarmed = !berlin.armed() && berlin.shown() == "Berlin" && CityExists("Berlin");
    });
    EXPECT_EQ(dialog.Run(), CDlgLocations::kNothing);
    EXPECT_TRUE(askedFirst);
    EXPECT_TRUE(disarmed);

    // A new dialog starts with no panel armed, so two taps on the cross are needed, one to arm and
    // one to delete.
    CDlgLocations again;
    WhenDialogRuns([&](DialogWindow& d) {
        TapCross(d, *again.panels()[0]);
        TapCross(d, *again.panels()[0]);
        // After the deletion the list is Paris and then the add panel, so index 1 is the add
        // panel.
        deleted = !CityExists("Berlin") && again.panels().size() == 2u;
        TapPanel(d, *again.panels()[1]);  // then add: the deletion is still reported
    });
    EXPECT_EQ(again.Run(), CDlgLocations::kAdd);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(again.deletedAny());
    // Deleting the current city hands the current mark to the remaining city.
    EXPECT_EQ(LocationName(), "Paris");
}

TEST_F(CitiesDialog, DeletingTheOnlyCityLeavesNoCurrentCity) {
    AddCity("Paris");
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", "Paris");
    CDlgLocations dialog;
    WhenDialogRuns([&](DialogWindow& d) {
        TapCross(d, *dialog.panels()[0]);
        TapCross(d, *dialog.panels()[0]);
        Tap(d, 120, 20);
    });
    // A deletion followed by a close on the empty area returns kDeleted rather than kNothing, and
    // only the add panel is left.
    EXPECT_EQ(dialog.Run(), CDlgLocations::kDeleted);
    EXPECT_EQ(dialog.panels().size(), 1u);
    EXPECT_FALSE(CityExists("Paris"));
    EXPECT_EQ(LocationName(), "");
}

TEST_F(CitiesDialog, AFailedDeleteKeepsThePanelAndSaysSo) {
    AddCity("Paris");
    AddCity("Paris\\Stuck");  // a key with a subkey is not deleted
    CDlgLocations dialog;
    ASSERT_EQ(dialog.panels().size(), 2u);
    std::string caption;
    WhenDialogRuns([&](DialogWindow& d) {
        TapCross(d, *dialog.panels()[0]);
        TapCross(d, *dialog.panels()[0]);
        // The failure text replaces the panel's caption, so it is read inside the run before
        // Escape closes the dialog.
        caption = dialog.panels()[0]->shown();
        // Escape is sent as a key-up, and a failed delete is not counted by deletedAny.
        d.window()->Send(WM_KEYUP, VK_ESCAPE, 0);
    });
    EXPECT_EQ(dialog.Run(), CDlgLocations::kNothing);
    EXPECT_FALSE(dialog.deletedAny());
    EXPECT_EQ(dialog.panels().size(), 2u);
    EXPECT_EQ(caption, "Could not delete Paris");
    EXPECT_TRUE(CityExists("Paris"));
}

}  // namespace
