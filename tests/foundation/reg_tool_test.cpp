/*
 * Drives the registry command-line tool through RunRegCommand with captured output and error
 * streams, inside a TempEnv. One test walks a key through set, get, list, export and delete. The
 * other checks that malformed command lines are refused and store nothing. As the expectations
 * show, status 0 means success, 1 a missing key or value, and 2 a refused command line.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/temp_env.h"
#include "tools/reg/reg_command.h"

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs one command in-process. The tool writes into the given streams, so both texts and the exit
// status come back for comparison.
Result RunTool(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunRegCommand(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(RegTool, SetGetListDeleteExport) {
    testsupport::TempEnv env;
    const std::string paris = "Software\\Quorvane\\Nimbrelle\\Locations\\Paris";
    EXPECT_EQ(RunTool({"set", paris, "bAutoUpdate", "dword", "1"}).status, 0);
    EXPECT_EQ(RunTool({"set", paris, "LocationID", "sz", "en|fr|paris|623"}).status, 0);
    EXPECT_EQ(RunTool({"set", paris, "UpdateTime", "binary", "ea070c00"}).status, 0);
    EXPECT_EQ(RunTool({"set", "HKCU\\" + paris, "Neg", "dword", "-20"}).status, 0);

    EXPECT_EQ(RunTool({"get", paris, "bAutoUpdate"}).out, "1\n");
    EXPECT_EQ(RunTool({"get", paris, "LocationID"}).out, "en|fr|paris|623\n");
    EXPECT_EQ(RunTool({"get", paris, "UpdateTime"}).out, "ea070c00\n");
    EXPECT_EQ(RunTool({"get", paris, "Neg"}).out, "4294967276\n");
    EXPECT_EQ(RunTool({"get", paris, "Missing"}).status, 1);

    EXPECT_EQ(RunTool({"list", "Software\\Quorvane\\Nimbrelle\\Locations"}).out, "Paris\\\n");
    const Result exported = RunTool({"export"});
    EXPECT_NE(exported.out.find("[HKEY_CURRENT_USER\\" + paris + "]\n"), std::string::npos);
    EXPECT_NE(exported.out.find("\"LocationID\"=\"en|fr|paris|623\"\n"), std::string::npos);
    EXPECT_NE(exported.out.find("\"bAutoUpdate\"=dword:1\n"), std::string::npos);

    EXPECT_EQ(RunTool({"delete", paris, "Neg"}).status, 0);
    EXPECT_EQ(RunTool({"get", paris, "Neg"}).status, 1);
    // delete with no value name removes the key along with its remaining values, after which list
    // on it fails with status 1.
    EXPECT_EQ(RunTool({"delete", paris}).status, 0);
    EXPECT_EQ(RunTool({"list", paris}).status, 1);
}

TEST(RegTool, BadInputIsRefused) {
    testsupport::TempEnv env;
    EXPECT_EQ(RunTool({}).status, 2);
    // A dword must be all digits, so trailing letters refuse the whole command.
    EXPECT_EQ(RunTool({"set", "A", "v", "dword", "12abc"}).status, 2);
    // Each text breaks the pair rule through a non-hex character (sign, tab, x, z) or a run with
    // an odd digit count ("a b", "12 3"), and each must be refused with the same message.
    for (const char* bad : {"abc", "-1", "+f", "a b", "a\tb", "0x12", "zz", "12 3"}) {
        const Result r = RunTool({"set", "A", "v", "binary", bad});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("pairs of hexadecimal digits"), std::string::npos) << r.err;
    }
    EXPECT_EQ(RunTool({"get", "A", "v"}).status, 1);  // nothing was stored
    // Space, comma and colon may separate pairs, and digits may be upper case. get prints
    // lower-case pairs with no separators.
    EXPECT_EQ(RunTool({"set", "A", "v", "binary", "EA 07,0c:00"}).status, 0);
    EXPECT_EQ(RunTool({"get", "A", "v"}).out, "ea070c00\n");
    // qword is not an accepted type, so it is refused like bad data.
    EXPECT_EQ(RunTool({"set", "A", "v", "qword", "1"}).status, 2);
}

}  // namespace
