// The real plug-in and the real updater against the stand-in AccuWeather site.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "common/http_transfer.h"
#include "common/registry.h"
#include "platform/core/clock.h"
#include "platform/core/module_loader.h"
#include "providers/provider_module.h"
#include "tests/providers/plugin_harness.h"
#include "tests/standin/notify_recorder.h"
#include "tests/standin/standin.h"
#include "tests/support/calendar_time.h"
#include "tests/support/temp_env.h"
#include "updater/city_refresh.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using namespace pluginharness;

// The built plug-in that every test loads, by this path or copied under its file name.
const std::string kPlugin = kRuntime + "/wpVarlo.so";

// Both servers start when the fixture is constructed. SetUp only checks they came up and points
// the program at them through the environment, before any test body runs.
class AccuWeatherPlugin : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(site.running());
        ASSERT_TRUE(reports.running());
        env.set("NIMBRELLE_SITE_ACCUWEATHER", site.baseUrl());
        // The report address ends in '/', as in the maker-server test.
        env.set("NIMBRELLE_REPORT_SERVER", reports.baseUrl() + "/");
    }

    // autoUpdate 0 keeps a city out of the run that refreshes every auto-update city.
    void AddCity(const std::string& name, const std::string& id, uint32_t autoUpdate = 1) {
        pluginharness::AddCity(name, "AccuWeather", kPlugin, id, autoUpdate);
    }

    ProcessResult Peltaro(const std::string& arguments) {
        return pluginharness::Peltaro(env, arguments);
    }

    const TiXmlElement* Day(TiXmlDocument& doc, const std::string& cityElement, int i) {
        return pluginharness::Day(env, doc, "AccuWeather", cityElement, i);
    }

    testsupport::TempEnv env;
    standin::Server site{standin::SitesFolder() / "accuweather"};
    standin::Server reports;
};

TEST_F(AccuWeatherPlugin, TheExportAndTheFixedAnswers) {
    ProviderModule module;
    std::string why;
    ASSERT_TRUE(module.Load(kPlugin, &why)) << why;
    // A second, independent load of the same library. Its export must give the same provider
    // pointer on every call, and the same one ProviderModule holds. FreeModule then releases only
    // this extra load.
    void* again = platform::LoadModule(kPlugin);
    auto getWP = reinterpret_cast<GetWPFunction>(platform::ModuleSymbol(again, kGetWPName));
    ASSERT_NE(getWP, nullptr);
    EXPECT_EQ(getWP(), getWP());
    EXPECT_EQ(getWP(), module.provider());
    platform::FreeModule(again);
    IWeatherProvider* provider = module.provider();
    EXPECT_STREQ(provider->GetProviderName(), "AccuWeather");
    EXPECT_STREQ(provider->GetProviderInfo(), "Undefined");
    // A null name gives null. An unknown name gives a non-null empty string.
    EXPECT_EQ(provider->GetLocationId(nullptr), nullptr);
    const char* unknown = provider->GetLocationId("Nowhere, Neverland");
    ASSERT_NE(unknown, nullptr);
    EXPECT_STREQ(unknown, "");
    standin::NotifyRecorder recorder;
    // An empty or null query starts no transfer and returns null.
    EXPECT_EQ(provider->RequestSearch(recorder.target(), ""), nullptr);
    EXPECT_EQ(provider->RequestSearch(recorder.target(), nullptr), nullptr);
    // With no transfer done, parsing writes no forecast file.
    provider->ParseForecast();  // no transfer: nothing happens
    EXPECT_FALSE(fs::exists(env.appData() / "forecast.xml"));
}

TEST_F(AccuWeatherPlugin, ForecastWithoutACityStartsNothing) {
    ProviderModule module;
    ASSERT_TRUE(module.Load(kPlugin));
    standin::NotifyRecorder recorder;
    EXPECT_EQ(module.provider()->RequestForecast(recorder.target(), nullptr), nullptr);
    // A current city without an identifier is no better.
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", "Paris, France"));
    EXPECT_EQ(module.provider()->RequestForecast(recorder.target(), nullptr), nullptr);
    // Gives any wrongly started transfer time to reach the site before the check that none did.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(site.requests().empty());
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(AccuWeatherPlugin, SearchFillsTheListAndTheIdentifiers) {
    ProviderModule module;
    ASSERT_TRUE(module.Load(kPlugin));
    IWeatherProvider* provider = module.provider();
    standin::NotifyRecorder recorder;
    StringList list;
    list.items = {"earlier"};

    // A search page that does not exist: no text, the list stays as it was.
    ASSERT_NE(provider->RequestSearch(recorder.target(), "Atlantis"), nullptr);
    // The search page does not exist. Filling the list afterwards leaves "earlier" in place and
    // calls no reset, so a failed search keeps the caller's list.
    EXPECT_EQ(recorder.waitFinal(10s), 4u);
    provider->FillSearchResults(&list);
    EXPECT_EQ(list.items, std::vector<std::string>{"earlier"});
    EXPECT_EQ(list.resets, 0);

    standin::NotifyRecorder second;
    ASSERT_NE(provider->RequestSearch(second.target(), "New York"), nullptr);
    EXPECT_EQ(second.waitFinal(10s), 8u);
    provider->FillSearchResults(&list);
    // A successful search replaces the list. GetLocationId then answers for the names just found.
    EXPECT_EQ(list.items, std::vector<std::string>{"New York, NY"});
    EXPECT_STREQ(provider->GetLocationId("New York, NY"), "en/us/new-york-ny/349727");
    const auto requests = site.requests();
    // The failed Atlantis request counts too, so New York is the second request.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].target, "/m/MultipleLocations.aspx?loc=New%20York");
    EXPECT_EQ(requests[1].userAgent, "Microsoft Internet Explorer");
}

TEST_F(AccuWeatherPlugin, HostBindingRefusesWhatItCannotTrust) {
    const fs::path folder = env.root() / "program";
    fs::create_directories(folder);
    // The folder starts out writable only by its owner. Each check below adds one permission and
    // removes it again.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    fs::copy_file(kPlugin, folder / "wpVarlo.so");
    const fs::path fixtures = fs::path(NIMBRELLE_PLUGIN_FIXTURES);
    for (const char* name : {"wpWithoutExport.so", "wpNullProvider.so"})
        fs::copy_file(fixtures / name, folder / name);
    // All three copied files are listed in name order, including the two that fail to load.
    EXPECT_EQ(FindProviderModules(folder.string()),
              (std::vector<std::string>{(folder / "wpNullProvider.so").string(),
                                        (folder / "wpVarlo.so").string(),
                                        (folder / "wpWithoutExport.so").string()}));

    ProviderModule module;
    std::string why;
    // A stored path elsewhere still names the plug-in of the program's folder.
    EXPECT_TRUE(module.Load("/somewhere/else/wpVarlo.so", &why, folder.string())) << why;
    EXPECT_EQ(module.path(), (folder / "wpVarlo.so").string());
    module.Unload();
    EXPECT_FALSE(module.Load("wpMissing.so", &why, folder.string()));
    // A name not present in the program folder is refused, even one the system loader could find
    // elsewhere.
    EXPECT_FALSE(module.Load("libc.so.6", &why, folder.string()));
    // Loading fails when the export is absent, and the reason names it.
    EXPECT_FALSE(module.Load("wpWithoutExport.so", &why, folder.string()));
    EXPECT_NE(why.find("GetWP"), std::string::npos);
    // An export that returns null also fails the load and leaves provider() null.
    EXPECT_FALSE(module.Load("wpNullProvider.so", &why, folder.string()));
    EXPECT_EQ(module.provider(), nullptr);

    // What another user could change is refused.
    const fs::path file = folder / "wpVarlo.so";
    // A file writable by others is refused with a reason saying so. A folder writable by others is
    // refused as well.
    fs::permissions(file, fs::perms::others_write, fs::perm_options::add);
    EXPECT_FALSE(module.Load("wpVarlo.so", &why, folder.string()));
    EXPECT_NE(why.find("writable by every user"), std::string::npos) << why;
    fs::permissions(file, fs::perms::others_write, fs::perm_options::remove);
    fs::permissions(folder, fs::perms::others_write, fs::perm_options::add);
    EXPECT_FALSE(module.Load("wpVarlo.so", &why, folder.string()));
    fs::permissions(folder, fs::perms::others_write, fs::perm_options::remove);

    // Group-writable is fine for the user's own private group (umask 002 makes every file so),
    // and refused for a group that others share.
    const passwd* user = getpwuid(geteuid());
    const group* own = user ? getgrgid(user->pw_gid) : nullptr;
    const bool privateGroup = own && std::string(own->gr_name) == user->pw_name &&
                              (own->gr_mem == nullptr || own->gr_mem[0] == nullptr);
    // The original owner and group are kept so they can be restored at the end.
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    fs::permissions(file, fs::perms::group_write, fs::perm_options::add);
    fs::permissions(folder, fs::perms::group_write, fs::perm_options::add);
    // A uid of -1 leaves the owner alone and changes only the group. The check runs only when both
    // changes succeed.
    if (privateGroup && chown(file.c_str(), -1, user->pw_gid) == 0 &&
        chown(folder.c_str(), -1, user->pw_gid) == 0) {
        EXPECT_TRUE(module.Load("wpVarlo.so", &why, folder.string())) << why;
        module.Unload();
    }
    const group* shared = getgrnam("users");
    // This runs only if a "users" group exists and the file can be given to it.
    if (shared && chown(file.c_str(), -1, shared->gr_gid) == 0) {
        EXPECT_FALSE(module.Load("wpVarlo.so", &why, folder.string()));
        EXPECT_NE(why.find("group"), std::string::npos) << why;
    }
    fs::permissions(file, fs::perms::group_write, fs::perm_options::remove);
    fs::permissions(folder, fs::perms::group_write, fs::perm_options::remove);
    // A file of another user (only root can make one).
    if (chown(file.c_str(), 65534, -1) == 0) {
        EXPECT_FALSE(module.Load("wpVarlo.so", &why, folder.string()));
        EXPECT_NE(why.find("another user"), std::string::npos) << why;
    }
    // Restoring the owner and group lets the test environment remove the folder afterwards.
    ASSERT_EQ(chown(file.c_str(), before.st_uid, before.st_gid), 0);
}

TEST_F(AccuWeatherPlugin, PeltaroSearchPrintsTheResults) {
    // Each result is printed as display name, a tab and the identifier, in page order.
    const ProcessResult run = Peltaro("--search AccuWeather Paris");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Paris, France\ten/fr/paris/623\n"
              "Paris, TX, US\ten/us/paris-tx/75460\n"
              "Paris, ON, CA\ten/ca/paris/n3l\n");
    EXPECT_EQ(run.err, "");

    // An unknown service name exits 1, prints nothing to stdout, and names the service on stderr.
    const ProcessResult unknown = Peltaro("--search NoSuchService Paris");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("NoSuchService"), std::string::npos);
}

TEST_F(AccuWeatherPlugin, PeltaroRefreshesACity) {
    AddCity("Paris, France", "en/fr/paris/623");
    const ProcessResult run = Peltaro("--city 'Paris, France'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const auto requests = site.requests();
    // All 27 pages are requested in the order of the address list.
    ASSERT_EQ(requests.size(), 27u);
    EXPECT_EQ(requests[0].target, "/m/en-us/fr/paris/623/details1.aspx");
    EXPECT_EQ(requests[7].target, "/m/en-us/fr/paris/623/hourly.aspx?hour=5");
    EXPECT_EQ(requests[26].target, "/m/en-us/fr/paris/623/hourly.aspx?hour=119");
    for (const auto& request : requests)
        EXPECT_EQ(request.userAgent, "Microsoft Internet Explorer");

    TiXmlDocument doc;
    // The forecast file is read back for day 0 of this city. On failure the message shows the
    // whole file.
    const TiXmlElement* today = Day(doc, "Paris1_France", 0);
    ASSERT_NE(today, nullptr) << testsupport::readFile(env.appData() / "forecast.xml");
    EXPECT_EQ(Attribute(today, "sunriseHour"), 6);
    EXPECT_EQ(Attribute(today, "sunsetHour"), 18);
    EXPECT_EQ(Attribute(today, "sunsetMinute"), 50);
    const TiXmlElement* morning = today->FirstChildElement("dot0");
    EXPECT_EQ(Attribute(morning, "tempM"), 3);
    EXPECT_EQ(Attribute(morning, "humidity"), 60);
    EXPECT_EQ(Attribute(morning, "windDir"), 2);
    EXPECT_EQ(Attribute(morning, "clouds"), 4);
    EXPECT_EQ(Attribute(morning, "tempL"), -666);
    TiXmlDocument doc6;
    const TiXmlElement* last = Day(doc6, "Paris1_France", 6);
    ASSERT_NE(last, nullptr);
    // Day 6 keeps its daily temperature in every period and has no humidity, matching the parser
    // test.
    EXPECT_EQ(Attribute(last->FirstChildElement("dot3"), "tempM"), 18);
    EXPECT_EQ(Attribute(last->FirstChildElement("dot3"), "humidity"), -666);

    SystemTime cityTime{}, productTime{};
    uint32_t size = sizeof cityTime;
    // The update time is written both under the city's key and under the product key.
    EXPECT_TRUE(RegReadBinary(HKEY_CURRENT_USER, kLocationsKey + std::string("Paris, France"),
                              "UpdateTime", &cityTime, &size));
    size = sizeof productTime;
    EXPECT_TRUE(RegReadBinary(HKEY_CURRENT_USER, kProductKey, "UpdateTime", &productTime, &size));
    EXPECT_EQ(cityTime.year, SystemClock().LocalNow().year);
    // Every value was in range: no report.
    EXPECT_TRUE(reports.requests().empty());
}

TEST_F(AccuWeatherPlugin, AMissingMiddlePageStillWritesAndReports) {
    // The bar form of the identifier works in a full refresh too.
    AddCity("Lyon, France", "en|fr|lyon|609");
    const ProcessResult run = Peltaro("--city 'Lyon, France'");
    ASSERT_EQ(run.status, 0) << run.err;
    TiXmlDocument doc;
    EXPECT_NE(Day(doc, "Lyon1_France", 0), nullptr);
    // The missing fourth page leaves only its own day unknown; later days keep their pages.
    TiXmlDocument doc3, doc4;
    // Day 3's page is missing, so its sunrise is not set. Day 4 still reads its own minute, 36.
    EXPECT_EQ(Attribute(Day(doc3, "Lyon1_France", 3), "sunriseHour"), -666);
    EXPECT_EQ(Attribute(Day(doc4, "Lyon1_France", 4), "sunriseMinute"), 36);
    // The report is sent asynchronously, so the test waits up to five seconds for it.
    ASSERT_TRUE(reports.waitForRequests(1, 5s));
    ASSERT_EQ(reports.requests().size(), 1u);
    const std::string target = reports.requests()[0].target;
    EXPECT_EQ(target.rfind("/log.php?id=", 0), 0u) << target;
    EXPECT_EQ(QueryValue(target, "app_ver"), "453");
    EXPECT_EQ(QueryValue(target, "error_code_app"), "ERROR_CHECK_FOR_CONSISTENCY");
    EXPECT_EQ(QueryValue(target, "error_code_win"), "");
    // The error data starts with provider name, city name and an ERROR_CFS_ code, joined by "->".
    EXPECT_EQ(QueryValue(target, "error_data").rfind("AccuWeather->Lyon, France->ERROR_CFS_", 0),
              0u)
        << target;
}

TEST_F(AccuWeatherPlugin, AMissingLastPageFailsAndWritesNothing) {
    AddCity("Nice, France", "en/fr/nice/135");
    const ProcessResult run = Peltaro("--city 'Nice, France'");
    // A missing last page fails the city. Exit status is 1, stderr has exactly one line naming the
    // 404, and no forecast file or update time is written.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("404"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(env.appData() / "forecast.xml"));
    SystemTime time{};
    uint32_t size = sizeof time;
    EXPECT_FALSE(RegReadBinary(HKEY_CURRENT_USER, kLocationsKey + std::string("Nice, France"),
                               "UpdateTime", &time, &size));

    // An unknown city exits 1, and an unknown option exits 2.
    EXPECT_EQ(Peltaro("--city 'No Such City'").status, 1);
    EXPECT_EQ(Peltaro("--bogus").status, 2);
}

// A clock that is 20 minutes later at every reading, as if each refresh took that long.
class SlowRunClock : public Clock {
  public:
    // Reading n returns 6 March 2026, 10:00, plus 20n minutes. readings_ is mutable because
    // LocalNow is const.
    SystemTime LocalNow() const override {
        SystemTime t = testsupport::CalendarTime(2026, 3, 6, 10, 0);
        AddSeconds(t, 1200 * readings_++);
        return t;
    }

  private:
    mutable int readings_ = 0;
};

SystemTime StoredUpdateTime(const std::string& key) {
    SystemTime time{};
    uint32_t size = sizeof time;
    EXPECT_TRUE(RegReadBinary(HKEY_CURRENT_USER, key, "UpdateTime", &time, &size)) << key;
    return time;
}

TEST_F(AccuWeatherPlugin, AnUpdaterRunRecordsTheTimeItStarted) {
    AddCity("Paris, France", "en/fr/paris/623");
    AddCity("Lyon, France", "en|fr|lyon|609");
    AddCity("Nice, France", "en/fr/nice/135");  // its last page is missing: it fails
    SlowRunClock clock;
    UpdaterOptions options;
    options.programFolder = kRuntime + "/";
    options.clock = &clock;
    std::vector<std::string> failures;
    const auto report = [&](const std::string& error) { failures.push_back(error); };
    RefreshRun run =
        RefreshCities({"Paris, France", "Lyon, France", "Nice, France"}, options, report);
    EXPECT_EQ(run.successes, 2);
    EXPECT_EQ(run.failures, 1);
    EXPECT_EQ(failures.size(), 1u);
    // Every time is the run's start (10:00), not the end of the city's refresh.
    const auto minuteOf = [](const std::string& key) {
        const SystemTime t = StoredUpdateTime(key);
        // Packs day, hour and minute into one number: the 6th at 10:00 gives 6*10000 + 10*100 + 0
        // = 61000.
        return t.day * 10000 + t.hour * 100 + t.minute;
    };
    EXPECT_EQ(minuteOf(kProductKey), 61000);
    EXPECT_EQ(minuteOf(kLocationsKey + std::string("Paris, France")), 61000);
    EXPECT_EQ(minuteOf(kLocationsKey + std::string("Lyon, France")), 61000);
    // A run in which every city fails still tells the schedule that it ran.
    run = RefreshCities({"Nice, France"}, options, report);
    EXPECT_EQ(run.failures, 1);
    // 10:20 is the clock's second reading, so the whole first run read the clock once. A run in
    // which every city fails still stores its start time under the product key.
    EXPECT_EQ(minuteOf(kProductKey), 61020);
}

// A stand-in for the running program's single-instance channel.
class ProgramChannel {
  public:
    // Listens on a Unix socket and serves one client. It sends "nimbrelle <pid>\n", then gathers
    // everything the client writes until it closes the connection.
    explicit ProgramChannel(const fs::path& path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // snprintf cuts a path too long for sun_path instead of overrunning it.
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 4);
        thread_ = std::thread([this] {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            const std::string greeting = "nimbrelle " + std::to_string(getpid()) + "\n";
            (void)!write(client, greeting.data(), greeting.size());
            char buffer[64];
            ssize_t n;
            while ((n = read(client, buffer, sizeof buffer)) > 0) received_.append(buffer, n);
            close(client);
        });
    }
    ~ProgramChannel() {
        // shutdown wakes an accept still waiting when no client came, so the join below can
        // return.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string Received() {
        // Joins first, so the text is returned only after the client has closed the connection.
        if (thread_.joinable()) thread_.join();
        return received_;
    }

  private:
    int fd_ = -1;
    std::thread thread_;
    std::string received_;
};

TEST_F(AccuWeatherPlugin, PeltaroRefreshesTheAutoUpdateCitiesAndAsksForAReload) {
    AddCity("Paris, France", "en/fr/paris/623");
    AddCity("New York, NY", "en/us/new-york-ny/349727", 0);
    ProgramChannel channel(env.root() / "runtime" / "nimbrelle.sock");
    // With no arguments, every auto-update city is refreshed and the running program is told
    // through the channel.
    const ProcessResult run = Peltaro("");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(channel.Received(), "1028\n");
    // New York was added with autoUpdate 0, so none of its pages may be requested.
    for (const auto& request : site.requests())
        EXPECT_EQ(request.target.find("new-york"), std::string::npos) << request.target;
    TiXmlDocument doc;
    EXPECT_NE(Day(doc, "Paris1_France", 0), nullptr);
}

}  // namespace
