// The forecast file as every reader meets it: the whole-document load, the window's one-city
// load (outline scan, the city's element, its values) and a writer's merge into the file.
#include <tinyxml.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "forecast/forecast_document.h"
#include "forecast/forecast_model.h"
#include "forecast/forecast_writer.h"

namespace {

namespace fs = std::filesystem;

// A private folder for the file, its lock and the copies of broken files moved aside.
const fs::path& Folder() {
    static const fs::path folder = [] {
        // Memory-backed when there is such a folder: every input is written, renamed, removed.
        std::string name = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        name += "/nimbrelle-fuzz-XXXXXX";
        if (!mkdtemp(name.data())) std::abort();
        std::atexit([] { fs::remove_all(Folder()); });
        return fs::path(name);
    }();
    return folder;
}

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
}

SystemTime Today() {
    SystemTime t;
    t.year = 2026;
    t.month = 3;
    t.day = 6;
    t.hour = 12;
    return t;
}

ForecastWeek KnownWeek() {
    ForecastWeek week;
    for (ForecastDay& day : week.days) {
        day.sunriseHour = 7;
        for (ForecastPeriod& period : day.periods) period.tempM = 5;
    }
    return week;
}

}  // namespace

// Durability is not what is fuzzed here, and a disk sync per input would slow the run to a few
// inputs a second: the program's own fsync calls end here instead of in the C library.
extern "C" int fsync(int) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = (Folder() / kForecastFileName).string();
    WriteBytes(path, data, size);

    TiXmlDocument doc;
    LoadForecastDocument(path, &doc);

    // The seed files hold provider "P" and city "C" with dates from 6.3.2026.
    LocationRecord location;
    location.noCity = false;
    location.providerName = "P";
    location.keyName = "C";
    LoadForecastFrom(path, location, Today(), true);

    MergeForecastWeek(path, "P", "C", KnownWeek(), Today());
    for (const auto& entry : fs::directory_iterator(Folder())) fs::remove(entry.path());
    return 0;
}
