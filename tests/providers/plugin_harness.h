#pragma once
// What the tests of a real plug-in share: a list that records search results, the updater run
// as a child process, cities in the settings store and the days of the written forecast file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <tinyxml.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/registry.h"
#include "common/time_math.h"
#include "forecast/forecast_layout.h"
#include "platform/core/clock.h"
#include "providers/search_result_list.h"
#include "tests/support/temp_env.h"

namespace pluginharness {

inline const std::string kRuntime = NIMBRELLE_RUNTIME_DIR;

class StringList : public ISearchResultList {
  public:
    void ResetContent() override { items.clear(), ++resets; }
    void AddString(const char* text) override { items.emplace_back(text); }
    std::vector<std::string> items;
    int resets = 0;
};

// The percent-decoded value of a query key.
inline std::string QueryValue(const std::string& target, const std::string& key) {
    const size_t at = target.find("&" + key + "=");
    if (at == std::string::npos) return "<missing>";
    const size_t start = at + key.size() + 2;
    const std::string raw = target.substr(start, target.find('&', start) - start);
    std::string value;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size()) {
            value += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            value += raw[i];
        }
    }
    return value;
}

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the updater of the build with the arguments (a shell command line).
inline ProcessResult Peltaro(const testsupport::TempEnv& env, const std::string& arguments) {
    const std::filesystem::path errFile = env.root() / "stderr.txt";
    const std::string command =
        kRuntime + "/Peltaro " + arguments + " 2>'" + errFile.string() + "'";
    ProcessResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = testsupport::readFile(errFile);
    return run;
}

// A city of the provider whose plug-in is the file plugin, as the settings dialog stores it.
inline void AddCity(const std::string& name, const std::string& provider, const std::string& plugin,
                    const std::string& id, uint32_t autoUpdate = 1) {
    const std::string key = kLocationsKey + name;
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, key, "ProviderName", provider));
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, key, "ProviderDLL", plugin));
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, key, "LocationID", id));
    ASSERT_TRUE(RegWriteDword(HKEY_CURRENT_USER, key, "bAutoUpdate", autoUpdate));
}

// Day i of today's week of a city in forecast.xml, loaded into doc; null when missing.
inline const TiXmlElement* Day(const testsupport::TempEnv& env, TiXmlDocument& doc,
                               const std::string& provider, const std::string& cityElement, int i) {
    const std::filesystem::path file = env.appData() / "forecast.xml";
    if (!doc.LoadFile(file.string().c_str()) || !doc.RootElement()) return nullptr;
    const TiXmlElement* city = doc.RootElement()->FirstChildElement(provider.c_str());
    city = city ? city->FirstChildElement(cityElement.c_str()) : nullptr;
    SystemTime date = SystemClock().LocalNow();
    AddDays(date, i);
    return city ? city->FirstChildElement(DateElementName(date).c_str()) : nullptr;
}

// An integer attribute; -12345 when the element or the attribute is missing.
inline int Attribute(const TiXmlElement* e, const char* name) {
    int value = -1;
    return e && e->QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : -12345;
}

// An integer attribute of period element "dot<period>" of a day element.
inline int PeriodAttribute(const TiXmlElement* day, int period, const char* name) {
    return Attribute(day ? day->FirstChildElement(PeriodElementName(period).c_str()) : nullptr,
                     name);
}

}  // namespace pluginharness
