// Unpacking zip packages from the network: good ones arrive whole, hostile and broken ones are
// refused without writing anything outside their folder or leaving a half-unpacked one.
#include "platform/archive/zip_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/skin_package/package_fixtures.h"
#include "tests/support/temp_env.h"

namespace fs = std::filesystem;
using platform::ZipError;

namespace {

// This directory_iterator has no error_code, so it throws when the folder is missing, and callers
// must create the folder first.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    return names;
}

// Skin.ini must sit at the package's top level. Entries are capped at 1 MiB each, 2 MiB in all and
// 32 in number.
class ZipArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::MakeSkinPackages(packages));
        fs::create_directories(skins);
        options.requiredFile = "Skin.ini";
        options.limits.maxEntryBytes = 1u << 20;
        options.limits.maxTotalBytes = 2u << 20;
        options.limits.maxEntries = 32;
    }
    // Unpack always writes to the current target, so tests reassign target before calling it.
    platform::ZipResult Unpack(const std::string& package) {
        return platform::UnpackZip((packages / package).string(), target.string(), options);
    }

    testsupport::TempEnv env;
    fs::path packages = env.root() / "packages";
    fs::path skins = env.root() / "Skins";
    fs::path target = skins / "Aqua";
    platform::ZipUnpackOptions options;
};

TEST_F(ZipArchiveTest, AGoodPackageArrivesWholeAndNothingInItIsExecutable) {
    const platform::ZipResult result = Unpack("good.zip");
    // When the unpack fails, the failing entry and the detail are printed.
    ASSERT_TRUE(result.ok()) << result.entry << ": " << result.detail;
    EXPECT_EQ(Names(skins), std::vector<std::string>{"Aqua"});
    EXPECT_NE(testsupport::readFile(target / "Skin.ini").find("DisplayRect=6:25:200:300;"),
              std::string::npos);
    EXPECT_EQ(fs::file_size(target / "Clouds" / "clouds_light.png"), 2048u);
    struct stat info {};
    ASSERT_EQ(stat((target / "sun.png").c_str(), &info), 0);
    // 0111 masks the execute bits for owner, group and others, and none may be set.
    EXPECT_EQ(info.st_mode & 0111, 0u);

    // Names written with backslashes land in their folders; UTF-8 names stay UTF-8.
    target = skins / "Windows";
    const platform::ZipResult windows = Unpack("windows_names.zip");
    ASSERT_TRUE(windows.ok()) << windows.entry << ": " << windows.detail;
    EXPECT_TRUE(fs::is_regular_file(target / "Precipitation" / "snowflake_0.png"));
    EXPECT_TRUE(fs::is_regular_file(target / "Zürich.png"));  // whatever the locale

    // The same bytes from memory.
    const std::string bytes = testsupport::readFile(packages / "good.zip");
    ASSERT_TRUE(
        platform::UnpackZipFromMemory(bytes.data(), bytes.size(), (skins / "Mem").string(), options)
            .ok());
    EXPECT_EQ(testsupport::readFile(skins / "Mem" / "Skin.ini"),
              testsupport::readFile(target / "Skin.ini"));
}

TEST_F(ZipArchiveTest, HostileAndBrokenPackagesAreRefusedAndLeaveNothing) {
    struct Case {
        const char* package;
        ZipError error;
        const char* entry;  // the entry named as the culprit (a part of its name)
    };
    const Case cases[] = {
        {"dotdot.zip", ZipError::UnsafeEntry, "../evil"},
        {"nested_dotdot.zip", ZipError::UnsafeEntry, "Clouds/../../evil"},
        {"absolute.zip", ZipError::UnsafeEntry, "/outside/evil"},
        {"symlink.zip", ZipError::UnsafeEntry, "link"},
        {"device.zip", ZipError::UnsafeEntry, "tty"},
        {"control_name.zip", ZipError::UnsafeEntry, "a\nb.png"},
        {"twice.zip", ZipError::UnsafeEntry, "Skin.ini"},
        {"file_over_folder.zip", ZipError::UnsafeEntry, "Clouds/a.png"},
        {"no_skin_ini.zip", ZipError::MissingFile, "Skin.ini"},
        {"nested_skin_ini.zip", ZipError::MissingFile, "Skin.ini"},
        {"skin_ini_folder.zip", ZipError::MissingFile, "Skin.ini"},
        {"big_entry.zip", ZipError::TooLarge, "big.png"},
        {"big_total.zip", ZipError::TooLarge, "part2.png"},
        {"many_entries.zip", ZipError::TooLarge, "e31"},
        {"truncated.zip", ZipError::Unreadable, ""},
        {"damaged.zip", ZipError::Unreadable, ""},
        {"not_a_zip.zip", ZipError::Unreadable, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        // Each case gets its own parent folder, so leftovers from one case cannot hide a later
        // failure. The folder is created because Names throws on a missing one.
        skins = env.root() / "Skins" / c.package;
        target = skins / "Aqua";
        fs::create_directories(skins);
        const platform::ZipResult result = Unpack(c.package);
        EXPECT_EQ(result.error, c.error) << result.entry << ": " << result.detail;
        // An empty expected entry always matches, because finding an empty string returns 0, so
        // unreadable packages skip the culprit check.
        EXPECT_NE(result.entry.find(c.entry), std::string::npos) << result.entry;
        // No target, no temporary folder, nothing beside them or outside.
        EXPECT_TRUE(Names(skins).empty());
        EXPECT_FALSE(fs::exists(packages / "outside"));
        EXPECT_FALSE(fs::exists(env.root() / "evil"));
    }
}

// A failed unpack over an installed folder keeps its old contents and leaves nothing beside it. A
// good one replaces the folder wholesale, so old.png is gone rather than merged.
TEST_F(ZipArchiveTest, AnInstalledFolderIsReplacedOnlyByAGoodPackage) {
    testsupport::writeFile(target / "old.png", "old");
    EXPECT_EQ(Unpack("truncated.zip").error, ZipError::Unreadable);
    EXPECT_EQ(Unpack("symlink.zip").error, ZipError::UnsafeEntry);
    EXPECT_EQ(testsupport::readFile(target / "old.png"), "old");
    EXPECT_EQ(Names(skins), std::vector<std::string>{"Aqua"});

    ASSERT_TRUE(Unpack("good.zip").ok());
    EXPECT_FALSE(fs::exists(target / "old.png"));
    EXPECT_TRUE(fs::exists(target / "Skin.ini"));
    EXPECT_EQ(Names(skins), std::vector<std::string>{"Aqua"});
}

}  // namespace
