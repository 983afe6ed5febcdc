// Merging a provider's week into a forecast file that holds a year of daily refreshes for 20
// cities (the file is never pruned), and reading one city's week back.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <tinyxml.h>

#include <filesystem>
#include <string>

#include "common/time_math.h"
#include "forecast/atomic_file.h"
#include "forecast/city_element_name.h"
#include "forecast/forecast_model.h"
#include "forecast/forecast_writer.h"

namespace {

// 20 cities times 365 daily merges make 7300 merges while the file is built.
constexpr int kCities = 20;
constexpr int kDays = 365;

// A fixed start date keeps the file's contents and NextDay the same in every run.
SystemTime FirstDay() {
    SystemTime t{};
    t.year = 2025;
    t.month = 3;
    t.day = 6;
    t.hour = 9;
    return t;
}

// All fields are fixed except tempM, which runs through -10..29 with seed; the seed d + c varies
// it by day and city.
ForecastWeek SampleWeek(int seed) {
    ForecastWeek week;
    for (ForecastDay& d : week.days) {
        d.sunriseHour = 7, d.sunriseMinute = 12, d.sunsetHour = 18, d.sunsetMinute = 40;
        for (ForecastPeriod& p : d.periods) {
            p.tempM = seed % 40 - 10, p.clouds = 2, p.precipitation = 1, p.pressure = 748;
            p.humidity = 71, p.windDir = 5, p.windSpeed = 4;
        }
    }
    return week;
}

std::string CityName(int c) {
    return "City number " + std::to_string(c) + " (Region)";
}

// A temporary folder, removed with everything in it at exit.
struct TempFolder {
    TempFolder() {
        char pattern[] = "/tmp/nimbrelle-bench-XXXXXX";
        // mkdtemp fills in the X's in place; on failure path stays empty and YearFile then returns
        // an empty path.
        if (mkdtemp(pattern)) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// A folder holding forecast.xml with a year of refreshes; built once per process.
const std::string& YearFile() {
    // Static locals build the file once, on the first call, and TempFolder's destructor removes
    // the folder at exit.
    static const TempFolder temp;
    static const std::string path = [] {
        const std::string folder = temp.path;
        if (folder.empty()) return std::string();
        TiXmlDocument doc;
        doc.LinkEndChild(new TiXmlDeclaration("1.0", "Windows-1251", ""));
        TiXmlElement* root = doc.LinkEndChild(new TiXmlElement("forecast"))->ToElement();
        for (int c = 0; c < kCities; ++c) {
            const std::string city = EncodeCityElementName(CityName(c));
            SystemTime day = FirstDay();
            // day advances after each merge, so each city gets refreshes dated from FirstDay to
            // 364 days later.
            for (int d = 0; d < kDays; ++d, AddDays(day, 1))
                MergeWeekIntoElement(root, "AccuWeather", city, SampleWeek(d + c), day);
        }
        TiXmlPrinter printer;
        doc.Accept(&printer);
        const std::string file = folder + "/forecast.xml";
        WriteFileAtomically(file, printer.Str());
        return file;
    }();
    return path;
}

// One day past the file's last refresh (FirstDay plus 365 days), so the merge benchmark writes a
// date the built file does not hold; later iterations merge that same date again.
SystemTime NextDay() {
    SystemTime day = FirstDay();
    AddDays(day, kDays);
    return day;
}

void BM_ForecastMergeWeekIntoYearFile(benchmark::State& state) {
    const std::string& path = YearFile();
    const ForecastWeek week = SampleWeek(3);
    for (auto _ : state) {
        // City 7 already holds a year of refreshes, so each merge goes into a full city element.
        if (!MergeForecastWeek(path, "AccuWeather", CityName(7), week, NextDay()))
            state.SkipWithError("merge failed");
    }
    // The size is read after the loop, so it includes what the iterations merged.
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ForecastMergeWeekIntoYearFile)->Unit(benchmark::kMillisecond);

void BM_ForecastLoadCityFromYearFile(benchmark::State& state) {
    const std::string& path = YearFile();
    // The record names city 19 and the same provider as the built file, so the load finds that
    // city's entries.
    LocationRecord record = MakeLocationRecord("");
    record.noCity = false;
    record.keyName = CityName(19);
    record.providerName = "AccuWeather";
    for (auto _ : state) {
        LoadForecastFrom(path, record, NextDay(), false);
        // DoNotOptimize on one loaded field keeps the load's result from being treated as unused.
        benchmark::DoNotOptimize(record.days[0].periods[0].valid);
    }
}
BENCHMARK(BM_ForecastLoadCityFromYearFile)->Unit(benchmark::kMillisecond);

}  // namespace
