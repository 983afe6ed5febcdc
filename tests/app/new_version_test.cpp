// The new-version check: the version answer judged against this program's version, and the
// check run by the main window against a stand-in version server.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "app/new_version_check.h"
#include "platform/gui/message_box.h"
#include "tests/app/main_window_start.h"
#include "tests/dialogs/dialog_test_host.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dlg_download.h"
#include "ui/dialogs/dlg_new_version.h"

namespace fs = std::filesystem;

namespace {

// Each case pairs the program's own version with a raw answer body and the verdict
// JudgeVersionAnswer must return. Whitespace and line ends around the answer are tolerated. Any
// answer not above the own version is up to date, including 1.0.1 against 1.0.1.199. Malformed
// text always yields NoAnswer rather than UpToDate: a page, five parts, empty parts, a sign, a
// twenty-digit part or two versions.
TEST(NewVersionAnswer, IsJudgedAgainstTheOwnVersion) {
    struct Case {
        const char* own;
        const char* answer;
        VersionVerdict verdict;
    };
    const Case cases[] = {
        {"1.0.1.199", "1.0.1.199", VersionVerdict::UpToDate},
        {"1.0.1.199", "1.0.1.200", VersionVerdict::Newer},
        {"1.0.1.199", "1.0.2.0\r\n", VersionVerdict::Newer},
        {"1.0.1.199", "\xEF\xBB\xBF 1.1\n", VersionVerdict::Newer},
        {"1.0.1.199", "1.0.1", VersionVerdict::UpToDate},
        {"1.0.1.199", "0.9.9.999", VersionVerdict::UpToDate},
        {"1.0.1.199", "2.0b", VersionVerdict::Newer},
        // A beta program takes only beta builds.
        {"1.0.1.199b", "1.0.2.0", VersionVerdict::UpToDate},
        {"1.0.1.199b", "1.0.2.0b", VersionVerdict::Newer},
        // No version at all: never "up to date".
        {"1.0.1.199", "", VersionVerdict::NoAnswer},
        {"1.0.1.199", " \r\n", VersionVerdict::NoAnswer},
        {"1.0.1.199", "<html><body>Log in to the hotspot</body></html>", VersionVerdict::NoAnswer},
        {"1.0.1.199", "1.0.2.0.1", VersionVerdict::NoAnswer},
        {"1.0.1.199", "1..2", VersionVerdict::NoAnswer},
        {"1.0.1.199", ".1", VersionVerdict::NoAnswer},
        {"1.0.1.199", "1.", VersionVerdict::NoAnswer},
        {"1.0.1.199", "b", VersionVerdict::NoAnswer},
        {"1.0.1.199", "-2.0", VersionVerdict::NoAnswer},
        {"1.0.1.199", "99999999999999999999.0", VersionVerdict::NoAnswer},
        {"1.0.1.199", "1.0 2.0", VersionVerdict::NoAnswer},
    };
    // Streaming the own/answer pair names the failing case, since every case of the table fails on
    // the same line.
    for (const Case& c : cases)
        EXPECT_EQ(JudgeVersionAnswer(c.own, c.answer), c.verdict) << c.own << " / " << c.answer;
}

// SetUp starts the main window with "rain" and replaces the message box with a hook that records
// each question's text and answers true, so tests can count and compare the messages a check
// shows. TearDown clears the hook before releasing the window so it outlives no test.
class NewVersionCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartMainWindow(app, env, "rain"));
        platform::SetMessageBoxAnswer([this](const platform::MessageBoxQuestion& question) {
            messages.push_back(question.text);
            return true;
        });
    }
    void TearDown() override {
        platform::SetMessageBoxAnswer({});
        app.Release();
    }
    // Serves the version file with the given content from a site of the test's own.
    void ServeVersion(const std::string& content) {
        // The file must exist under site/downloads before the server rooted at site starts serving
        // it.
        testsupport::writeFile(env.root() / "site" / "downloads" / "nimbrelle.ver", content);
        server = std::make_unique<standin::Server>(env.root() / "site");
        ASSERT_TRUE(server->running());
        // Both the version and the download variables point at the same server, so a download
        // started from the dialog fetches from the test's own site.
        env.set("NIMBRELLE_VERSION_SERVER", server->baseUrl());
        env.set("NIMBRELLE_DOWNLOAD_SERVER", server->baseUrl());
    }

    testsupport::TempEnv env;
    COrvella app;
    std::unique_ptr<standin::Server> server;
    std::vector<std::string> messages;
};

// The argument of CheckForNewVersion marks a check the user asked for: an automatic check (false)
// that finds the same version shows nothing, while the user's check shows exactly one message and
// opens no dialog.
TEST_F(NewVersionCheck, TheSameVersionIsReportedOnlyWhenTheUserAsked) {
    ServeVersion("1.0.1.199\r\n");
    app.CheckForNewVersion(false);
    EXPECT_TRUE(messages.empty());
    app.CheckForNewVersion(true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "You have latest Version of NIMBRELLE.");
    EXPECT_EQ(OpenDialogCount(), 0);
}

// A captive-portal page must never read as up to date: the automatic check stays silent and the
// user's check gets the did-not-answer text.
TEST_F(NewVersionCheck, NoAnswerIsNeverTakenForUpToDate) {
    ServeVersion("<html>captive portal</html>");
    app.CheckForNewVersion(false);
    EXPECT_TRUE(messages.empty());
    app.CheckForNewVersion(true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The update server did not answer. Please try again later.");

    // A missing file (404) is no answer either.
    env.set("NIMBRELLE_VERSION_SERVER", server->url("/elsewhere"));
    app.CheckForNewVersion(true);
    // The count growing to two shows the 404 check reported on its own, not a repeat of the
    // earlier message.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], messages[0]);
}

TEST_F(NewVersionCheck, AServerThatNeverAnswersEndsTheCheckAtItsDeadline) {
    // A socket that accepts connections (the kernel completes them) and never replies.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // Value-initialising leaves the port 0, so bind lets the kernel pick a free loopback port,
    // read back through getsockname below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // listen without any accept lets the kernel complete connections that then never get a byte,
    // so only the check's deadline can end it.
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    env.set("NIMBRELLE_VERSION_SERVER",
            "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));

    QElapsedTimer clock;
    clock.start();
    app.CheckForNewVersion(true);
    // The check must return within kVersionDeadlineMs plus five seconds of slack, and the user
    // must still get one message that is not the up-to-date text.
    EXPECT_LT(clock.elapsed(), kVersionDeadlineMs + 5000);
    // The listener closes only after the check returned, so the connection stays open and silent
    // for the full wait.
    close(listener);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0], "You have latest Version of NIMBRELLE.");
}

// A newer answer opens the new-version dialog. The WhenDialogRuns callback reads the version shown
// on its panel, then clicks the centre of the menu bar's right button. That must select kDownload,
// fetch nimbrelle_setup.exe from the same server and pass the saved path to the reveal hook, with
// no message shown.
TEST_F(NewVersionCheck, ANewerVersionOpensTheDialogAndDownloadShowsTheSetupInItsFolder) {
    ServeVersion("1.0.2.0\r\n");
    testsupport::writeFile(env.root() / "site" / "downloads" / "nimbrelle_setup.exe", "setup");
    // HOME and XDG_DESKTOP_DIR point into the temporary root, and the Desktop folder is created,
    // so any folder derived from them lies inside the test's tree.
    env.set("HOME", env.root().string());
    env.set("XDG_DESKTOP_DIR", (env.root() / "Desktop").string());
    fs::create_directories(env.root() / "Desktop");
    std::vector<std::string> revealed;
    // The hook collects revealed paths instead of opening a folder; it is cleared again right
    // after the check.
    SetRevealFileFunction([&](const std::string& path) { revealed.push_back(path); });

    std::string shown;
    WhenDialogRuns([&](DialogWindow& d) {
        CDlgNewVersion* dialog = CDlgNewVersion::Running();
        ASSERT_NE(dialog, nullptr);
        shown = dialog->panel().text();
        // A predicate that never holds makes WaitFor simply wait its 300 ms.
        WaitFor([] { return false; }, 300);  // the opening fade ends first
        const Area key = dialog->menuBar().rightButton()->absoluteRect();
        // MakeLParam packs the button's centre x and y into the message argument, as for a real
        // click.
        const intptr_t at = MakeLParam(key.x + key.width / 2, key.y + key.height / 2);
        d.window()->Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
        d.window()->Send(WM_LBUTTONUP, 0, at);
    });
    // Even an automatic check opens the dialog when the answer is newer.
    app.CheckForNewVersion(false);  // after a refresh
    SetRevealFileFunction({});
    EXPECT_EQ(shown, "1.0.2.0");
    EXPECT_EQ(NewVersionChoice(), CDlgNewVersion::kDownload);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(revealed.size(), 1u);
    EXPECT_EQ(fs::path(revealed[0]).filename(), "nimbrelle_setup.exe");
    // Reading "setup" back shows the revealed file holds the content the server served.
    EXPECT_EQ(testsupport::readFile(revealed[0]), "setup");
}

}  // namespace
