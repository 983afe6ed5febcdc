// Installing a skin package from the maker's site (the stand-in server on 127.0.0.1) in the real
// main window: the package is downloaded, unpacked, registered and offered by the settings
// dialog, and the program started afterwards draws with it. Hostile or missing packages leave
// nothing and say why.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "app/skin_package.h"
#include "common/registry.h"
#include "platform/gui/message_box.h"
#include "skin/skin_selection.h"
#include "tests/app/main_window_start.h"
#include "tests/app/program_runner.h"
#include "tests/dialogs/dialog_test_host.h"
#include "tests/skin_package/package_fixtures.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/settings/settings_dialog.h"

namespace fs = std::filesystem;

namespace {

// The error_code overload gives an empty list when the folder does not exist, which is the
// expected state after a refused install, rather than throwing.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename());
    return names;
}

// The name is what comes before the first dot. An empty stem, a slash, a backslash, a control
// character or a 252-character stem gives an empty string, which marks a refused name.
TEST(SkinPackageName, IsTheTextBeforeTheFirstDotOfAPlainFileName) {
    const std::pair<std::string, std::string> cases[] = {
        {"Aqua.zip", "Aqua"},
        {"Blue Sky.v2.zip", "Blue Sky"},
        {"Aqua", "Aqua"},
        {".zip", ""},
        {".", ""},
        {"..", ""},
        {"", ""},
        {"a/b.zip", ""},
        {"a\\b.zip", ""},
        {"a\tb.zip", ""},
        {std::string(252, 'x') + ".zip", ""},
    };
    for (const auto& [file, name] : cases) EXPECT_EQ(SkinNameOfPackage(file), name) << file;
}

// Each test drives a real main window whose downloads go to a local server. Every message box is
// answered automatically and its text kept in messages.
class InstallSkinPackageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::MakeSkinPackages(packages));
        fs::create_directories(site / "skins");
        ASSERT_TRUE(server.running());
        // The request checks below rely on the install fetching from this server.
        env.set("NIMBRELLE_CONTENT_SERVER", server.baseUrl());
        // Both settings are written before the main window starts. The cancel test counts exactly
        // two requests.
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "CheckForUpdates", 0);
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "AutoUpdating", 0);
        ASSERT_TRUE(StartMainWindow(app, env, "rain"));
        // The hook answers yes to every question and records its text, so a test can assert one
        // message for each refused package, or none.
        platform::SetMessageBoxAnswer([this](const platform::MessageBoxQuestion& question) {
            messages.push_back(question.text);
            return true;
        });
    }
    void TearDown() override {
        // The hook captures this, so it is cleared before the fixture is destroyed.
        platform::SetMessageBoxAnswer({});
        app.Release();
    }
    void Serve(const std::string& package, const std::string& as) {
        fs::copy_file(packages / package, site / "skins" / as);
    }
    fs::path Skins() const { return env.appData() / "Skins"; }

    // Members initialise in declaration order: env comes first because packages and site derive
    // from its root, and the server comes after site, which it serves.
    testsupport::TempEnv env;
    fs::path packages = env.root() / "packages";
    fs::path site = env.root() / "site";
    standin::Server server{site};
    COrvella app;
    std::vector<std::string> messages;
};

TEST_F(InstallSkinPackageTest, APackageIsInstalledListedAndDrawnAfterARestart) {
    Serve("good.zip", "Blue Sky.zip");
    ASSERT_EQ(app.InstallSkinPackage("Blue Sky.zip"), "Blue Sky");
    EXPECT_TRUE(messages.empty());
    // Asked for by its encoded name; unpacked and registered; the download is gone.
    ASSERT_FALSE(server.requests().empty());
    // The space in the file name is percent-encoded in the request target.
    EXPECT_EQ(server.requests().back().target, "/skins/Blue%20Sky.zip");
    const fs::path folder = Skins() / "Blue Sky";
    EXPECT_EQ(Names(Skins()), std::vector<std::string>{"Blue Sky"});
    EXPECT_TRUE(fs::is_regular_file(folder / "Clouds" / "clouds_light.png"));
    EXPECT_EQ(InstalledSkinFolder("Blue Sky"), folder.string() + "/");

    // The settings dialog offers it; the user picks it.
    std::vector<std::string> offered;
    // RunSettingsDialog blocks in the dialog's loop, so a timer firing every 20 ms inspects the
    // dialog from inside it. The offered check makes the work run once.
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        CDlgSettings* dialog = ActiveSettingsDialog();
        if (!dialog || !offered.empty()) return;
        auto* skins = dialog->findChild<QComboBox*>("skins");
        ASSERT_NE(skins, nullptr);
        for (int i = 0; i < skins->count(); ++i)
            offered.push_back(skins->itemText(i).toStdString());
        skins->setCurrentIndex(skins->findText("Blue Sky"));
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
        // emitted by hand.
        emit skins->activated(skins->currentIndex());
        auto* ok = dialog->findChild<QPushButton*>("ok");
        ASSERT_NE(ok, nullptr);
        // The click is queued to run after this handler returns, not inside it.
        QTimer::singleShot(0, ok, [ok] { ok->click(); });
    });
    driver.start();
    app.RunSettingsDialog(kSettingsFull);
    driver.stop();
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Blue Sky"), offered.end());
    std::string chosen;
    RegReadString(HKEY_CURRENT_USER, kProductKey, "SkinName", &chosen);
    EXPECT_EQ(chosen, "Blue Sky");
    // Released so that the separate program run starts from the saved setting alone.
    app.Release();

    // The next start draws the skin's narrower display area.
    const fs::path shot = env.root() / "shot.png";
    ASSERT_EQ(RunProgram({"--screenshot", shot.string()}, 60000), 0);
    const QImage image(QString::fromStdString(shot.string()));
    // 200 by 300 is the display size that good.zip's Skin.ini sets, not the default 240 by 400.
    EXPECT_EQ(image.width(), 200);
    EXPECT_EQ(image.height(), 300);
}

// Each case must leave nothing in Skins, no registration and no file escaping to packages/outside.
// Missing.zip is never served, and .zip has no skin name.
TEST_F(InstallSkinPackageTest, RefusedPackagesLeaveNothingAndSayWhy) {
    Serve("symlink.zip", "Evil.zip");
    Serve("no_skin_ini.zip", "Empty.zip");
    Serve("truncated.zip", "Cut.zip");
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"Evil.zip",
         "The skin package holds links or files outside its own folder and was not "
         "installed."},
        {"Empty.zip", "The package holds no skin (Skin.ini is missing) and was not installed."},
        {"Cut.zip", "The skin package is damaged and was not installed."},
        {"Missing.zip", "The skin could not be downloaded. Please try again later."},
        {".zip", "This is not the name of a skin package."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        messages.clear();
        EXPECT_EQ(app.InstallSkinPackage(c.file), "");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.message);
        EXPECT_TRUE(Names(Skins()).empty());
        EXPECT_TRUE(InstalledSkinNames().empty());
        EXPECT_FALSE(fs::exists(packages / "outside"));
    }
    // A name without a skin never reaches the server.
    for (const standin::Request& r : server.requests()) EXPECT_NE(r.target, "/skins/.zip");
}

TEST_F(InstallSkinPackageTest, CancelDuringTheDownloadLeavesNothing) {
    // The package's address leads to a transfer that stops after its first bytes.
    testsupport::writeFile(site / "skins" / "Slow.zip", "");
    testsupport::writeFile(
        site / "skins" / "Slow.zip.headers",
        "X-Standin-Status: 302\nLocation: /_standin/stall?size=100000&after=4000\n");
    WhenDialogRuns([&](DialogWindow& d) {
        // Waits for both requests, then waits out the whole 300 limit because that predicate never
        // holds, and only then sends Escape to cancel.
        WaitFor([&] { return server.requests().size() >= 2; });
        WaitFor([] { return false; }, 300);  // the first bytes are on disk
        d.window()->Send(WM_KEYUP, VK_ESCAPE, 0);
    });
    // A cancelled download returns an empty name and shows no message.
    EXPECT_EQ(app.InstallSkinPackage("Slow.zip"), "");
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(Names(Skins()).empty());
    EXPECT_TRUE(InstalledSkinNames().empty());
}

}  // namespace
