#pragma once
// Starts the main window in this process on the offscreen platform, minimized, with error
// reports going nowhere and the start-up probe already measured; with a demo weather name, the
// demo city is written first and becomes the current city.
#include "app/orvella.h"
#include "app/screen_record.h"
#include "common/registry.h"
#include "tests/app/gui_fixture.h"
#include "tests/support/temp_env.h"
#include "tools/demo_forecast/demo_city.h"

inline bool StartMainWindow(COrvella& app, testsupport::TempEnv& env,
                            const char* demoWeather = nullptr) {
    EnsureGuiApplication();
    FillScreenRecord();
    env.set("NIMBRELLE_REPORT_SERVER", "http://127.0.0.1:9");
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", 50);
    if (demoWeather != nullptr) {
        const DemoWeather* weather = FindDemoWeather(demoWeather);
        if (weather == nullptr || !WriteDemoCity(*weather)) return false;
    }
    CommandLine line;
    line.minimized = true;
    app.SetCommandLine(line);
    return app.Start(std::string(NIMBRELLE_RUNTIME_DIR) + "/nimbrelle", true);
}
