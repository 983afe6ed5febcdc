// The program's command line: --screenshot without any display, --help, --version.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>

#include "app/command_line.h"
#include "common/registry.h"
#include "tests/app/gui_fixture.h"
#include "tests/app/program_runner.h"
#include "tests/support/temp_env.h"

namespace {

TEST(Program, ScreenshotWithoutADisplayWritesThePictureOfTheDisplayArea) {
    testsupport::TempEnv env;
    env.set("NIMBRELLE_REPORT_SERVER", "http://127.0.0.1:9");
    // With every display variable unset and reports sent to a loopback address, the program must
    // still exit 0 and write a 240 by 400 picture.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    const std::string shot = (env.root() / "shot.png").string();
    ASSERT_EQ(RunProgram({"--screenshot", shot}), 0);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(shot)));
    EXPECT_EQ(image.width(), 240);  // the default display area 6:25:240:400
    EXPECT_EQ(image.height(), 400);
    // Start-up ran: stages cleared, settings written, the probe measured.
    std::string stage;
    // RegReadString returning false means no LastError value remains after start-up; any left
    // value is printed.
    EXPECT_FALSE(RegReadString(HKEY_CURRENT_USER, kProductKey, "LastError", &stage)) << stage;
    uint32_t value = 0;
    EXPECT_TRUE(RegReadDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", &value));
    EXPECT_GT(value, 0u);
    EXPECT_TRUE(RegReadDword(HKEY_CURRENT_USER, kProductKey, "PinWindow", &value));
}

TEST(Program, AScreenshotThatCannotBeWrittenFails) {
    testsupport::TempEnv env;
    env.set("QT_QPA_PLATFORM", "offscreen");
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", 50);
    const std::string shot = (env.root() / "missing-folder" / "shot.png").string();
    // The screenshot's folder does not exist, so the write fails and the exit code must be
    // nonzero.
    EXPECT_NE(RunProgram({"--screenshot", shot}), 0);
}

TEST(Program, HelpVersionAndBadArguments) {
    EXPECT_EQ(RunProgram({"--help"}), 0);
    EXPECT_EQ(RunProgram({"--version"}), 0);
    // Exit code 2 marks both an unknown option and --screenshot without its file name.
    EXPECT_EQ(RunProgram({"--bogus"}), 2);
    EXPECT_EQ(RunProgram({"--screenshot"}), 2);
}

// -killprev and -minimized parse in any order; the screenshot file comes as the next argument or
// after "="; a missing value or an unknown option sets a non-empty error.
TEST(CommandLine, Parsing) {
    struct Case {
        std::vector<std::string> args;
        bool kill, minimized;
        std::string screenshot;
        bool error;
    } cases[] = {
        {{}, false, false, "", false},
        {{"-killprev"}, true, false, "", false},
        {{"-minimized", "-killprev"}, true, true, "", false},
        {{"--screenshot", "a.png"}, false, false, "a.png", false},
        {{"--screenshot=b.png"}, false, false, "b.png", false},
        {{"--screenshot"}, false, false, "", true},
        {{"-x"}, false, false, "", true},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.killPrevious, c.kill);
        EXPECT_EQ(line.minimized, c.minimized);
        EXPECT_EQ(line.screenshot, c.screenshot);
        EXPECT_EQ(!line.error.empty(), c.error);
    }
    EXPECT_STREQ(ProgramVersion(), "1.0.1.199");
}

}  // namespace
