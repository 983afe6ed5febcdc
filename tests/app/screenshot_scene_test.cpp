// The real program's screenshot shows the scene of the current city's forecast: a clear noon
// and a storm night of the demo city, each at its local time (faketime).
#include <gtest/gtest.h>
#include <spawn.h>

#include <QImage>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/support/calendar_time.h"
#include "tests/support/temp_env.h"
#include "tools/demo_forecast/demo_city.h"

namespace {

struct Shot {
    QImage image;
    int exitCode = -100;
};

// A fresh user whose current city has that weather all week, photographed at `when` (the
// forecast's day 0 is the same date).
Shot TakeScreenshot(const std::string& weather, const SystemTime& when, const std::string& stamp) {
    testsupport::TempEnv env;
    env.set("NIMBRELLE_REPORT_SERVER", "http://127.0.0.1:9");
    env.set("QT_QPA_PLATFORM", "offscreen");
    Shot shot;
    const DemoWeather* w = FindDemoWeather(weather);
    if (w == nullptr || !WriteDemoCity(*w, FixedClock(when))) return shot;
    const std::string path = (env.root() / "shot.png").string();
    std::vector<std::string> args{"faketime", stamp, ProgramPath(), "--screenshot", path};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "faketime", nullptr, nullptr, argv.data(), environ) != 0) return shot;
    shot.exitCode = WaitForProgram(pid, 60000);
    shot.image.load(QString::fromStdString(path));
    return shot;
}

double MeanLuminance(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
    return sum / (image.width() * image.height());
}

// The start-up placeholder painted every row in one colour; a scene has detail across rows.
int RowsWithDetail(const QImage& image) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        int spread = 0;
        const int first = qGray(image.pixel(0, y));
        for (int x = 1; x < image.width(); ++x)
            spread = std::max(spread, std::abs(qGray(image.pixel(x, y)) - first));
        if (spread > 16) ++rows;
    }
    return rows;
}

TEST(ScreenshotScene, ShowsTheWeatherOfTheShownPeriod) {
    if (std::system("faketime -f '+0' true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no faketime";
    const Shot noon = TakeScreenshot("clear", testsupport::CalendarTime(2026, 6, 20, 12, 0),
                                     "2026-06-20 12:00:00");
    const Shot night = TakeScreenshot("storm", testsupport::CalendarTime(2026, 7, 9, 23, 30),
                                      "2026-07-09 23:30:00");
    ASSERT_EQ(noon.exitCode, 0);
    ASSERT_EQ(night.exitCode, 0);
    for (const Shot* s : {&noon, &night}) {
        ASSERT_FALSE(s->image.isNull());
        EXPECT_EQ(s->image.width(), 240);
        EXPECT_EQ(s->image.height(), 400);
        EXPECT_GT(RowsWithDetail(s->image), 200);
    }
    // Noon is undarkened daylight with the sun; the storm night is darkened, its sun-less sky
    // full of rain.
    const double day = MeanLuminance(noon.image);
    const double dark = MeanLuminance(night.image);
    EXPECT_GT(day, dark + 40) << day << " vs " << dark;
    // The sun of a clear noon stands above the middle of the picture: the brightest spot there.
    int brightest = 0;
    for (int y = 100; y < 220; ++y)
        for (int x = 80; x < 160; ++x)
            brightest = std::max(brightest, qGray(noon.image.pixel(x, y)));
    EXPECT_GE(brightest, 240);
}

}  // namespace
