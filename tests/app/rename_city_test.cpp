// Renaming the city from the main window in this process on the offscreen platform: a tap on
// the header opens the rename box, the typed name is stored as the city's alias and shown.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/menu_commands.h"
#include "tests/app/main_window_start.h"
#include "tests/dialogs/dialog_test_host.h"
#include "tests/support/temp_env.h"
#include "tools/demo_forecast/demo_city.h"

namespace {

void Key(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
}

class RenameCityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartMainWindow(app, env, "clear"));
        app.frameWindow()->Send(WM_SHOW_FRAME, 0, 0);
        ASSERT_NE(app.panels(), nullptr);
    }
    void TearDown() override { app.Release(); }

    // Types text into the rename box once it is open, then presses the key.
    void TypeWhenOpen(const QString& text, int key) {
        WhenDialogRuns([text, key](DialogWindow& d) {
            QLineEdit* edit = d.window()->widget()->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            for (const QChar c : text) Key(edit, 0, QString(c));
            Key(edit, key);
        });
    }
    std::string StoredAlias() {
        std::string alias = "<missing>";
        RegReadString(HKEY_CURRENT_USER, std::string(kLocationsKey) + kDemoCity, "LocationAlias",
                      &alias);
        return alias;
    }

    testsupport::TempEnv env;
    COrvella app;
};

TEST_F(RenameCityTest, HeaderTapTypeEnterShowsAndStoresTheAlias) {
    const Area header = app.panels()->header().absoluteRect();
    const intptr_t at = MakeLParam(header.x + header.width / 2, header.y + header.height / 2);
    TypeWhenOpen("Home", Qt::Key_Return);
    app.innerWindow()->Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    app.innerWindow()->Send(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(StoredAlias(), "Home");
    EXPECT_EQ(app.location()->alias, "Home");
    EXPECT_EQ(app.panels()->header().title(), "Home");
    EXPECT_EQ(app.TrayTip().rfind("Home\n", 0), 0u) << app.TrayTip();
    EXPECT_TRUE(app.IsAnimating());  // the scene runs again after the dialog

    // The menu's Rename City opens the same box; Escape keeps the name.
    TypeWhenOpen("Elsewhere", Qt::Key_Escape);
    app.innerWindow()->Send(WM_COMMAND, kCommandRenameCity, 0);
    EXPECT_EQ(StoredAlias(), "Home");
    EXPECT_EQ(app.panels()->header().title(), "Home");
}

}  // namespace
