// Where the program looks for its parts: beside the executable, or under an installed prefix.
#include "platform/core/install_layout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_env.h"

namespace {

namespace fs = std::filesystem;

const std::string kPlugins = NIMBRELLE_INSTALL_PLUGINDIR "/";
const std::string kData = NIMBRELLE_INSTALL_DATADIR "/";

TEST(InstallLayout, FoldersFollowTheExecutablesPlace) {
    testsupport::TempEnv env;
    const std::string root = env.root().string() + "/";
    // An installed prefix somewhere unusual, a build tree whose run-time folder is also "bin/",
    // and a folder with everything side by side.
    fs::create_directories(root + "opt/usr/" + kPlugins);
    fs::create_directories(root + "opt/usr/" + kData);
    fs::create_directories(root + "build/bin");
    fs::create_directories(root + "data-only/bin");
    fs::create_directories(root + "data-only/" + kData);

    const struct {
        std::string executable, plugins, data;
        bool installed;
    } cases[] = {
        {"opt/usr/bin/nimbrelle", "opt/usr/" + kPlugins, "opt/usr/" + kData, true},
        {"opt/usr/" + kPlugins + "Peltaro", "opt/usr/" + kPlugins, "opt/usr/" + kData, true},
        {"build/bin/nimbrelle", "build/bin/", "build/bin/", false},
        {"portable/nimbrelle", "portable/", "portable/", false},
        // One installed folder is enough to tell: the other is reported missing later.
        {"data-only/bin/nimbrelle", "data-only/" + kPlugins, "data-only/" + kData, true},
    };
    for (const auto& c : cases) {
        const platform::InstallLayout layout = platform::LayoutOf(root + c.executable);
        EXPECT_EQ(layout.installed, c.installed) << c.executable;
        EXPECT_EQ(layout.pluginFolder, root + c.plugins) << c.executable;
        EXPECT_EQ(layout.dataFolder, root + c.data) << c.executable;
        EXPECT_EQ(layout.updaterPath, root + c.plugins + "Peltaro") << c.executable;
    }
}

TEST(InstallLayout, UnreadableDataFoldersAreNamed) {
    testsupport::TempEnv env;
    const std::string data = env.root().string() + "/share/";
    fs::create_directories(data + "Skin");
    EXPECT_EQ(platform::UnreadableDataFolders(data), std::vector<std::string>{data + "Languages/"});

    testsupport::writeFile(data + "Languages", "a file, not a folder");
    EXPECT_EQ(platform::UnreadableDataFolders(data), std::vector<std::string>{data + "Languages/"});

    fs::remove(data + "Languages");
    fs::create_directories(data + "Languages");
    EXPECT_TRUE(platform::UnreadableDataFolders(data).empty());
}

}  // namespace
