// The maker's gallery in the real main window, end to end against the stand-in maker site: from
// the menu, a tapped panorama is downloaded into the pictures folder, stored for the city and
// shown, and one that is there already is not fetched again; from the settings dialog, a
// panorama becomes the city's picture and a skin package is installed and chosen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <string>

#include "app/menu_commands.h"
#include "common/registry.h"
#include "tests/app/main_window_start.h"
#include "tests/app/program_runner.h"
#include "tests/dialogs/dialog_test_host.h"
#include "tests/skin_package/package_fixtures.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"
#include "ui/dialogs/dlg_gallery.h"
#include "ui/settings/settings_dialog.h"

namespace fs = std::filesystem;

namespace {

// How much warmer than blue the real program's screen is: the mean red minus the mean blue of
// a screenshot it takes (-1000 when it could not take one).
int ScreenWarmth(const fs::path& shot) {
    if (RunProgram({"--screenshot", shot.string()}, 60000) != 0) return -1000;
    const QImage image(QString::fromStdString(shot.string()));
    if (image.isNull()) return -1000;
    long long red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            blue += qBlue(pixel);
        }
    }
    const long long count = static_cast<long long>(image.width()) * image.height();
    return static_cast<int>((red - blue) / count);
}

class GalleryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        env.set("HOME", env.root().string());  // the pictures folder: $HOME/Pictures
        env.set("NIMBRELLE_CONTENT_SERVER", server.baseUrl());
        ASSERT_TRUE(StartMainWindow(app, env, "clear"));
    }
    void TearDown() override { app.Release(); }

    // Once the gallery runs: taps the tile of the item when its thumbnails are in.
    static void TapWhenShown(const std::string& item) {
        WhenDialogRuns([item](DialogWindow& d) {
            CDlgGallery* gallery = CDlgGallery::Running();
            ASSERT_NE(gallery, nullptr);
            WaitFor([&] {
                return gallery->fetchIndex() == gallery->tiles().size() && !d.TimerRunning();
            });
            WaitFor([] { return false; }, 300);
            SaveScreen(item == "Aqua.zip" ? "gallery-skins.png" : "gallery-panoramas.png");
            for (const auto& tile : gallery->tiles()) {
                if (tile->file() != item) continue;
                const Area r = tile->absoluteRect();
                const intptr_t at = MakeLParam(r.x + r.width / 2, r.y + r.height / 2);
                d.window()->Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
                d.window()->Send(WM_LBUTTONUP, 0, at);
            }
        });
    }
    void ChooseFromMenu(const std::string& item) {
        TapWhenShown(item);
        ASSERT_TRUE(app.RunMenuCommand(kCommandBrowsePanoramaOnWeb));
    }
    bool Requested(const std::string& target) const {
        for (const standin::Request& r : server.requests())
            if (r.target == target) return true;
        return false;
    }

    testsupport::TempEnv env;
    fs::path site = env.root() / "site";
    standin::Server server{[this] {
        fs::copy(standin::SitesFolder() / "maker", site, fs::copy_options::recursive);
        return site;
    }()};
    COrvella app;
};

TEST_F(GalleryTest, ATappedPanoramaIsDownloadedStoredAndShown) {
    const fs::path folder = env.root() / "Pictures" / "Nimbrelle Panoramas";
    ASSERT_FALSE(fs::exists(env.root() / "Pictures"));  // made when missing
    RegWriteDword(HKEY_CURRENT_USER, app.location()->keyPath, "Shading", 0);
    const int warmthBefore = ScreenWarmth(env.root() / "before.png");
    ChooseFromMenu("Dunes.png");

    const fs::path path = folder / "Dunes.png";
    EXPECT_EQ(testsupport::readFile(path),
              testsupport::readFile(standin::SitesFolder() / "maker" / "panoramas" / "Dunes.png"));
    std::string stored;
    RegReadString(HKEY_CURRENT_USER, app.location()->keyPath, "PanoramaPath", &stored);
    EXPECT_EQ(stored, path.string());
    EXPECT_EQ(app.scene().PanoramaPath(), path.string());
    EXPECT_EQ(app.blurIndex(), 0);
    // The picture's top row is its top colour (230, 200, 120): it is the one shown.
    const CSurface* shown = app.scene().Panorama();
    ASSERT_NE(shown, nullptr);
    const uint32_t top = shown->Row(0)[0];
    EXPECT_NEAR(static_cast<int>((top >> 16) & 0xFF), 230, 3);
    EXPECT_NEAR(static_cast<int>((top >> 8) & 0xFF), 200, 3);
    EXPECT_NEAR(static_cast<int>(top & 0xFF), 120, 3);
    // The program started anew draws it: the screen has turned to the sand's warm colours.
    const int warmthAfter = ScreenWarmth(env.root() / "after.png");
    EXPECT_GT(warmthAfter, warmthBefore + 30) << warmthBefore << " -> " << warmthAfter;

    // Chosen again (the built-in one in between): taken from the folder, not fetched again.
    app.ChoosePanorama(1);
    server.clearRequests();
    ChooseFromMenu("Dunes.png");
    EXPECT_TRUE(Requested("/panoramas/list.txt"));
    EXPECT_FALSE(Requested("/panoramas/Dunes.png"));
    EXPECT_EQ(app.scene().PanoramaPath(), path.string());
}

TEST_F(GalleryTest, TheSettingsDialogTakesAPanoramaAndASkinFromTheGallery) {
    const fs::path packages = env.root() / "packages";
    ASSERT_TRUE(testsupport::MakeSkinPackages(packages));
    fs::copy_file(packages / "good.zip", site / "skins" / "Aqua.zip");

    std::string panoramaShown, skinShown;
    bool started = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        CDlgSettings* dialog = ActiveSettingsDialog();
        if (!dialog || started) return;
        started = true;
        auto* panorama = dialog->findChild<QComboBox*>("panorama");
        auto* skins = dialog->findChild<QComboBox*>("skins");
        ASSERT_TRUE(panorama && skins);
        TapWhenShown("Harbour Dawn.png");
        const int web = panorama->findText("Browse on WWW...");
        ASSERT_GE(web, 0);
        panorama->setCurrentIndex(web);
        emit panorama->activated(web);  // the gallery, then the download
        panoramaShown = panorama->currentText().toStdString();

        TapWhenShown("Aqua.zip");
        const int last = skins->count() - 1;
        skins->setCurrentIndex(last);
        emit skins->activated(last);  // the gallery, then the installation
        skinShown = skins->currentText().toStdString();
        auto* ok = dialog->findChild<QPushButton*>("ok");
        ASSERT_NE(ok, nullptr);
        QTimer::singleShot(0, ok, [ok] { ok->click(); });
    });
    driver.start();
    app.RunSettingsDialog(kSettingsFull);
    driver.stop();

    const fs::path path = env.root() / "Pictures" / "Nimbrelle Panoramas" / "Harbour Dawn.png";
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(panoramaShown, "Harbour Dawn.png");
    std::string stored;
    RegReadString(HKEY_CURRENT_USER, app.location()->keyPath, "PanoramaPath", &stored);
    EXPECT_EQ(stored, path.string());
    EXPECT_EQ(skinShown, "Aqua");
    std::string skin;
    RegReadString(HKEY_CURRENT_USER, kProductKey, "SkinName", &skin);
    EXPECT_EQ(skin, "Aqua");
    EXPECT_TRUE(fs::is_regular_file(env.appData() / "Skins" / "Aqua" / "Skin.ini"));
}

}  // namespace
