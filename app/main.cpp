// The program's entry: the command line, the window system, start-up and the message loop.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/orvella.h"
#include "app/screen_record.h"
#include "common/folders.h"
#include "platform/core/memory_release.h"
#include "platform/gui/gui_application.h"
#include "platform/gui/termination_signal.h"

namespace {

// The application object of the process.
COrvella theApp;

}  // namespace

int main(int argc, char** argv) {
    platform::KeepLargeBlocksApart();
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::fprintf(stderr, "nimbrelle: %s\n\n%s", line.error.c_str(), UsageText().c_str());
        return 2;
    }
    if (line.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("%s\n", ProgramVersion());
        return 0;
    }

    const bool screenshot = !line.screenshot.empty();
    platform::GuiApplication gui(argc, argv, screenshot);
    if (!gui.ok()) {
        std::fprintf(stderr, "nimbrelle: %s\n", gui.error().c_str());
        return 1;
    }
    FillScreenRecord();

    theApp.SetCommandLine(line);
    theApp.SetScreenshotMode(screenshot);
    // Logout, shutdown or kill: close in order, as the Exit command does.
    platform::OnTerminationRequest([] {
        // Handled from the message loop, so the windows exist by then.
        if (theApp.window()) theApp.window()->Post(WM_CLOSE, 0, 0);
    });
    const bool started = theApp.Start(ModulePath(), true);
    platform::SetAppCursor(platform::CursorShape::Arrow);
    int code = 0;
    if (started) code = screenshot ? theApp.RunScreenshot(line.screenshot) : theApp.Run();
    theApp.Release();
    return code;
}
