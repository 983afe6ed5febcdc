// The gallery against a stand-in content server: the grid of tiles, the thumbnails fetched one
// after the other into a private folder, the reports and the choice.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui/messages.h"
#include "tests/dialogs/dialog_test_host.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"
#include "ui/dialogs/dialog_math.h"
#include "ui/dialogs/dlg_gallery.h"

namespace {

namespace fs = std::filesystem;

// WaitFor with a condition that never holds is a plain 300 ms pump of messages. The tap then
// presses with the button flag and releases without it at the rect's centre.
void Tap(DialogWindow& d, const Area& r) {
    WaitFor([] { return false; }, 300);  // taps during the opening fade are lost
    const intptr_t at = MakeLParam(r.x + r.width / 2, r.y + r.height / 2);
    d.window()->Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    d.window()->Send(WM_LBUTTONUP, 0, at);
}

class Gallery : public ::testing::Test {
  protected:
    // A private TMPDIR lets the tests check that no thumbnail folder is left behind.
    void SetUp() override {
        fs::create_directories(env.root() / "tmp");
        env.set("TMPDIR", (env.root() / "tmp").string());
    }
    // A site of the test's own: the stand-in maker's content plus the given files.
    void Serve(const std::vector<std::pair<std::string, std::string>>& files) {
        fs::copy(standin::SitesFolder() / "maker", site, fs::copy_options::recursive);
        for (const auto& [path, bytes] : files) testsupport::writeFile(site / path, bytes);
        server = std::make_unique<standin::Server>(site);
        ASSERT_TRUE(server->running());
        env.set("NIMBRELLE_CONTENT_SERVER", server->baseUrl());
    }
    std::string Picture(const std::string& name) {
        // Reads from the shared folder, so the bytes are the originals whatever the test serves.
        return testsupport::readFile(standin::SitesFolder() / "maker" / "panoramas" / name);
    }
    bool Requested(const std::string& target) const {
        for (const standin::Request& r : server->requests())
            if (r.target == target) return true;
        return false;
    }
    // Runs the gallery with an action once it runs; the action gets the dialog.
    std::string RunWith(ContentKind kind, std::function<void(CDlgGallery&, DialogWindow&)> act) {
        // The action receives the gallery instance that is running once its loop has started.
        WhenDialogRuns([act](DialogWindow& d) { act(*CDlgGallery::Running(), d); });
        return CDlgGallery::Run(kind, false);
    }

    testsupport::TempEnv env;
    DialogTestHost host;
    fs::path site = env.root() / "site";
    std::unique_ptr<standin::Server> server;
};

TEST_F(Gallery, ThreeItemsMakeTwoRowsWhoseThumbnailsArriveAndATapChooses) {
    Serve({});
    std::string folder;
    mode_t mode = 0;
    bool allLoaded = false;
    std::vector<Area> tiles;
    float pushed = 0.0f;
    const std::string chosen =
        RunWith(ContentKind::Panoramas, [&](CDlgGallery& g, DialogWindow& d) {
            folder = g.thumbnailFolder();
            struct stat st {};
            // The folder's permission bits are read while it exists, since it is gone after the
            // dialog.
            if (stat(folder.c_str(), &st) == 0) mode = st.st_mode & 0777;
            // fetchIndex reaches 3 once the three thumbnails have been fetched one after another,
            // and each tile must then hold its picture.
            allLoaded = WaitFor([&] { return g.fetchIndex() == 3; }) &&
                        g.tiles()[0]->thumbnailLoaded() && g.tiles()[1]->thumbnailLoaded() &&
                        g.tiles()[2]->thumbnailLoaded();
            WaitFor([&] { return !d.TimerRunning(); });  // slid into place
            for (const auto& tile : g.tiles()) tiles.push_back(tile->rect());
            d.window()->Send(WM_KEYDOWN, VK_DOWN, 0);
            // Down pushes the content with a velocity of -10.
            pushed = g.inertia().velocity;
            WaitFor([&] { return !d.TimerRunning(); });
            // The third tile belongs to Fjord.png, and tapping it ends the gallery with that name.
            Tap(d, g.tiles()[2]->absoluteRect());
        });
    EXPECT_EQ(chosen, "Fjord.png");
    EXPECT_EQ(GalleryChosenItem(), "Fjord.png");
    EXPECT_EQ(mode, 0700u);
    EXPECT_TRUE(allLoaded);
    ASSERT_EQ(tiles.size(), 3u);
    // Tiles 0 and 1 side by side; tile 2 alone below tile 0.
    EXPECT_EQ(tiles[1].y, tiles[0].y);
    EXPECT_EQ(tiles[1].x, tiles[0].x + tiles[0].width);
    EXPECT_EQ(tiles[2].x, tiles[0].x);
    EXPECT_EQ(tiles[2].y, tiles[0].y + tiles[0].height);
    // Two tiles per row, each 120 - 10 = 110 wide and 90 high.
    EXPECT_EQ(tiles[0].width, 120 - 10);
    EXPECT_EQ(tiles[0].height, 90);
    EXPECT_FLOAT_EQ(pushed, -10.0f);
    // The names went out percent-encoded; the thumbnails are gone with the dialog.
    EXPECT_TRUE(Requested("/panoramas/list.txt"));
    // The space in the item name is sent as %20, and a thumbnail's name is the item's base name
    // followed by _resize.png.
    EXPECT_TRUE(Requested("/panoramas/Harbour%20Dawn_resize.png"));
    EXPECT_FALSE(folder.empty());
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(Gallery, FailedThumbnailsAreReportedOnceAndTheNextTileFollows) {
    // a_resize.png is missing and answers 404. b_resize.png arrives but is no picture. Only the
    // missing one is reported, yet neither tile loads, and Dunes after them still does.
    Serve({{"panoramas/list.txt", "a.png\nb.png\nDunes.png\n"},
           {"panoramas/b_resize.png", "not a picture"}});  // a_resize.png is missing
    bool done = false;
    std::vector<bool> loaded;
    RunWith(ContentKind::Panoramas, [&](CDlgGallery& g, DialogWindow& d) {
        done = WaitFor([&] { return g.fetchIndex() == 3; });
        for (const auto& tile : g.tiles()) loaded.push_back(tile->thumbnailLoaded());
        d.window()->Send(WM_KEYUP, VK_ESCAPE, 0);
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(loaded, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(GalleryChosenItem(), "");
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].code, "ERROR_CANT_RETRIEVE_PANORAMA_THUMB");
    // The report's data is the thumbnail's file name, a space and its address.
    EXPECT_EQ(host.reports[0].data, "a_resize.png " + server->url("/panoramas/a_resize.png"));
    EXPECT_EQ(host.reports[0].error, 404);
}

TEST_F(Gallery, ClosingDuringAThumbnailAbortsItAndLeavesNoFile) {
    Serve({{"panoramas/list.txt", "slow.png\nDunes.png\n"},
           {"panoramas/slow_resize.png", Picture("Dunes_resize.png")},
           {"panoramas/slow_resize.png.headers", "X-Standin-Stall-After: 40\n"}});
    bool midway = false;
    std::string folder;
    QElapsedTimer clock;
    RunWith(ContentKind::Panoramas, [&](CDlgGallery& g, DialogWindow& d) {
        folder = g.thumbnailFolder();
        // The first bytes are in a file of the folder; the rest never comes.
        midway = WaitFor([&] { return !fs::is_empty(folder); }) &&
                 !WaitFor([&] { return g.fetchIndex() > 0; }, 300);
        clock.start();
        d.window()->Send(WM_KEYUP, VK_ESCAPE, 0);
    });
    EXPECT_TRUE(midway);
    // Closing must not wait for the stalled transfer to finish.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(fs::exists(folder));
    for (const auto& entry : fs::directory_iterator(env.root() / "tmp"))
        EXPECT_EQ(entry.path().filename().string().rfind("nimbrelle-gallery", 0),
                  std::string::npos);
    // Fetches are strictly one after the other, so the aborted first one means the second is never
    // requested.
    EXPECT_FALSE(Requested("/panoramas/Dunes_resize.png"));
}

TEST_F(Gallery, ASkinTileOffersItsPackageAndNoListShowsNoTiles) {
    Serve({});
    int band = 0;
    const std::string chosen = RunWith(ContentKind::Skins, [&](CDlgGallery& g, DialogWindow& d) {
        // The skin list holds one item; the wait lasts until its thumbnail is fetched and the
        // slide-in has stopped.
        WaitFor([&] { return g.fetchIndex() == 1 && !d.TimerRunning(); });
        band = g.tiles()[0]->captionBand();
        EXPECT_EQ(g.tiles()[0]->description(), "Blue and calm");
        Tap(d, g.tiles()[0]->absoluteRect());
    });
    EXPECT_EQ(chosen, "Aqua.zip");
    // A skin tile keeps a caption band 30 pixels high for its description.
    EXPECT_EQ(band, 30);

    // Without a list file the gallery shows no tiles, and cancelling returns an empty name.
    fs::remove(site / "skins" / "list.txt");
    size_t tiles = 1;
    const std::string none = RunWith(ContentKind::Skins, [&](CDlgGallery& g, DialogWindow& d) {
        tiles = g.tiles().size();
        Tap(d, g.menuBar().leftButton()->absoluteRect());  // CANCEL
    });
    EXPECT_EQ(tiles, 0u);
    EXPECT_EQ(none, "");
}

}  // namespace
