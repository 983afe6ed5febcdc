// The installed programs, run from a staging install of this build (the install_stage fixture):
// they find their plug-ins, skin and language files under the prefix they were installed to,
// whatever folder that prefix was moved to.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPrefix = fs::path(NIMBRELLE_STAGE) / "usr";
const fs::path kProgram = kPrefix / "bin" / "nimbrelle";

struct Result {
    int status = -1;
    std::string out, err;
};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a program from a folder of the test's own, so nothing is found through the working folder.
Result RunInstalled(const testsupport::TempEnv& env, const std::vector<std::string>& argv) {
    const fs::path errFile = env.root() / "stderr.txt";
    std::string command = "cd " + Quoted(env.root().string()) + " &&";
    for (const std::string& arg : argv) command += " " + Quoted(arg);
    command += " 2>" + Quoted(errFile.string());
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = testsupport::readFile(errFile);
    return result;
}

size_t ColourCount(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return colours.size();
}

class StagedInstall : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kProgram)) << "no staging install at " << NIMBRELLE_STAGE;
        env.set("NIMBRELLE_REPORT_SERVER", "http://127.0.0.1:9/");
        env.set("QT_QPA_PLATFORM", "offscreen");
    }
    testsupport::TempEnv env;
};

TEST_F(StagedInstall, ProgramDrawsItsSkin) {
    const std::string shot = (env.root() / "shot.png").string();
    const Result run = RunInstalled(env, {kProgram.string(), "--screenshot", shot});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("cannot read the folder"), std::string::npos) << run.err;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(shot)));
    EXPECT_EQ(image.size(), QSize(240, 400));
    // The panorama and the panels give thousands of colours, even at night; without the skin a
    // few dozen.
    EXPECT_GT(ColourCount(image), 1000u);
}

// A prefix moved elsewhere, with its data folders lost: the program names the folders it
// expected there and still draws, on its built-in defaults.
TEST_F(StagedInstall, MovedPrefixWithoutDataFoldersNamesThem) {
    const fs::path prefix = env.root() / "moved" / "usr";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "nimbrelle");
    std::error_code linkError;
    fs::create_hard_link(kProgram, prefix / "bin" / "nimbrelle", linkError);
    if (linkError) fs::copy_file(kProgram, prefix / "bin" / "nimbrelle");

    const std::string shot = (env.root() / "shot.png").string();
    const Result run =
        RunInstalled(env, {(prefix / "bin" / "nimbrelle").string(), "--screenshot", shot});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* folder : {"Skin/", "Languages/"}) {
        const std::string expected = (prefix / "share" / "nimbrelle" / folder).string();
        EXPECT_NE(run.err.find("cannot read the folder " + expected), std::string::npos) << run.err;
    }
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(shot)));
    EXPECT_LT(ColourCount(image), 1000u);  // drawn without the stage's skin
}

TEST_F(StagedInstall, UpdaterFindsThePluginsBesideIt) {
    standin::Server site{standin::SitesFolder() / "accuweather"};
    ASSERT_TRUE(site.running());
    env.set("NIMBRELLE_SITE_ACCUWEATHER", site.baseUrl());
    const fs::path updater = kPrefix / NIMBRELLE_INSTALL_PLUGINDIR / "Peltaro";
    const Result run = RunInstalled(env, {updater.string(), "--search", "AccuWeather", "Paris"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Paris, France\ten/fr/paris/623\n", 0), 0u) << run.out;
}

TEST_F(StagedInstall, SettingsToolWritesTheUsersStore) {
    const std::string tool = (kPrefix / "bin" / "nimbrelle-reg").string();
    const std::string key = "Software\\Quorvane\\Nimbrelle";
    ASSERT_EQ(RunInstalled(env, {tool, "set", key, "LocationName", "sz", "Paris, France"}).status,
              0);
    const Result get = RunInstalled(env, {tool, "get", key, "LocationName"});
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, "Paris, France\n");
    EXPECT_TRUE(fs::exists(env.configHome() / "Quorvane" / "registry.db"));
}

}  // namespace
