/*
 * Exercises the registry store's functions directly: typed reads and writes, subkey enumeration
 * and deletion, two processes writing at once, and recovery from an unreadable store file. Each
 * test creates a TempEnv, and the store lives at Quorvane/registry.db under its config home. Key
 * and value names match without regard to case, and a trailing backslash on a key path is ignored,
 * as the first test shows.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/registry.h"
#include "tests/support/temp_env.h"

namespace {

// Key under HKEY_CURRENT_USER; the tests build subkeys on it by appending a backslash and a name.
const std::string kKey = "Software\\Quorvane\\Nimbrelle";

TEST(Registry, TypedValuesRoundTripAndMissingRules) {
    testsupport::TempEnv env;
    uint32_t dword = 0;
    std::string text;
    EXPECT_FALSE(RegReadDword(HKEY_CURRENT_USER, kKey, "SIUnits", &dword));

    // 0xFFFFFFEC is -20 as 32 bits, so the top of the unsigned range must survive the round trip.
    ASSERT_TRUE(RegWriteDword(HKEY_CURRENT_USER, kKey, "SIUnits", 0xFFFFFFECu));
    ASSERT_TRUE(RegReadDword(HKEY_CURRENT_USER, kKey, "siunits", &dword));  // names ignore case
    EXPECT_EQ(dword, 0xFFFFFFECu);

    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, kKey, "DateFormat", "dddd, d MMMM yyyy"));
    ASSERT_TRUE(
        RegReadString(HKEY_CURRENT_USER, "software\\QUORVANE\\Nimbrelle\\", "DateFormat", &text));
    EXPECT_EQ(text, "dddd, d MMMM yyyy");

    // An empty string counts as missing; so does a string that is empty up to its first NUL.
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, kKey, "LastError", ""));
    EXPECT_FALSE(RegReadString(HKEY_CURRENT_USER, kKey, "LastError", &text));
    // Four bytes are written, but the text ends at its first NUL, leaving it empty, so the read
    // reports it missing.
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, kKey, "Nul", std::string("\0abc", 4)));
    EXPECT_FALSE(RegReadString(HKEY_CURRENT_USER, kKey, "Nul", &text));

    // A DWORD read from fewer than 4 bytes is missing; a string of 4+ bytes reads (type unchecked).
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, kKey, "Short", "ab"));
    EXPECT_FALSE(RegReadDword(HKEY_CURRENT_USER, kKey, "Short", &dword));
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, kKey, "Four", "\x01\x02\x00\x00"));
    EXPECT_FALSE(
        RegReadDword(HKEY_CURRENT_USER, kKey, "Four", &dword));  // "\x01\x02" only: 2 bytes
    // The length-4 constructor keeps the NULs, so four bytes are stored. The dword takes them low
    // byte first: 01 02 00 00 gives 0x0201.
    ASSERT_TRUE(
        RegWriteString(HKEY_CURRENT_USER, kKey, "Four", std::string("\x01\x02\x00\x00", 4)));
    ASSERT_TRUE(RegReadDword(HKEY_CURRENT_USER, kKey, "Four", &dword));
    EXPECT_EQ(dword, 0x0201u);

    // Binary: size 0 and null data fail; reads are cut to the buffer.
    const unsigned char bytes[16] = {0xEA, 0x07, 1, 0, 4, 0, 15, 0};
    EXPECT_FALSE(RegWriteBinary(HKEY_CURRENT_USER, kKey, "UpdateTime", bytes, 0));
    EXPECT_FALSE(RegWriteBinary(HKEY_CURRENT_USER, kKey, "UpdateTime", nullptr, 16));
    // Only the first eight bytes are set, but all sixteen, trailing zeros included, travel and are
    // compared.
    ASSERT_TRUE(RegWriteBinary(HKEY_CURRENT_USER, kKey, "UpdateTime", bytes, 16));
    unsigned char back[16] = {};
    // size gives the buffer's capacity going in; a capacity of 0 makes the read fail.
    uint32_t size = 0;
    EXPECT_FALSE(RegReadBinary(HKEY_CURRENT_USER, kKey, "UpdateTime", back, &size));
    size = 16;
    ASSERT_TRUE(RegReadBinary(HKEY_CURRENT_USER, kKey, "UpdateTime", back, &size));
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(0, memcmp(bytes, back, 16));
}

TEST(Registry, SubkeysEnumerateAndDelete) {
    testsupport::TempEnv env;
    std::vector<std::string> names;
    EXPECT_FALSE(RegEnumSubkeys(HKEY_CURRENT_USER, kLocationsKey, &names));  // no key yet

    // kLocationsKey must end in a backslash, since city names are appended directly. Names with
    // non-ASCII letters, spaces and parentheses must come back unchanged from enumeration.
    for (const char* city : {"Paris", "Berlin", "Zürich", "Saint Petersburg (Russia)"})
        ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, std::string(kLocationsKey) + city,
                                   "ProviderName", "AccuWeather"));
    // A grandchild under Paris: enumeration lists only direct children, and this subkey is what
    // keeps Paris from being deleted below.
    ASSERT_TRUE(
        RegWriteDword(HKEY_CURRENT_USER, std::string(kLocationsKey) + "Paris\\Deeper", "x", 1));

    ASSERT_TRUE(RegEnumSubkeys(HKEY_CURRENT_USER, kLocationsKey, &names));
    // Enumeration order is not relied on, so the names are sorted before comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Berlin", "Paris", "Saint Petersburg (Russia)", "Zürich"}));

    // A key with subkeys stays; a leaf key goes with its values.
    EXPECT_FALSE(RegDeleteSubkey(HKEY_CURRENT_USER, std::string(kLocationsKey) + "Paris"));
    ASSERT_TRUE(RegDeleteSubkey(HKEY_CURRENT_USER, std::string(kLocationsKey) + "Berlin"));
    std::string text;
    EXPECT_FALSE(RegReadString(HKEY_CURRENT_USER, std::string(kLocationsKey) + "Berlin",
                               "ProviderName", &text));
    names.clear();
    ASSERT_TRUE(RegEnumSubkeys(HKEY_CURRENT_USER, kLocationsKey, &names));
    // Berlin is gone, while Paris stays because of its Deeper subkey.
    EXPECT_EQ(names.size(), 3u);

    ASSERT_TRUE(RegDeleteNamedValue(HKEY_CURRENT_USER, std::string(kLocationsKey) + "Zürich",
                                    "ProviderName"));
    // A second delete of the same value reports failure.
    EXPECT_FALSE(RegDeleteNamedValue(HKEY_CURRENT_USER, std::string(kLocationsKey) + "Zürich",
                                     "ProviderName"));
}

TEST(Registry, TwoProcessesWritingAtOnceLoseNothing) {
    testsupport::TempEnv env;
    RegWriteDword(HKEY_CURRENT_USER, kKey, "init", 1);  // both start with the store in place
    // After the fork, each process writes 500 values under its own subkey. If a concurrent write
    // dropped the other process's update, some reads below would fail or differ.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    const char* who = child == 0 ? "child" : "parent";
    bool allWritten = true;
    for (int i = 0; i < 500; ++i)
        allWritten &=
            RegWriteDword(HKEY_CURRENT_USER, kKey + "\\" + who, "v" + std::to_string(i), i);
    // _exit skips atexit handlers and gtest teardown in the child; its exit status carries the
    // result to the parent.
    if (child == 0) _exit(allWritten ? 0 : 1);
    int status = 0;
    // Waiting first guarantees the child's writes are all finished before the parent checks both
    // halves.
    waitpid(child, &status, 0);
    EXPECT_TRUE(allWritten);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const char* side : {"child", "parent"}) {
        for (int i = 0; i < 500; ++i) {
            uint32_t v = 9999;
            ASSERT_TRUE(
                RegReadDword(HKEY_CURRENT_USER, kKey + "\\" + side, "v" + std::to_string(i), &v))
                << side << i;
            EXPECT_EQ(v, static_cast<uint32_t>(i));
        }
    }
}

TEST(Registry, GarbageStoreIsKeptAsideAndAFreshOneWorks) {
    testsupport::TempEnv env;
    const auto store = env.configHome() / "Quorvane" / "registry.db";
    // 8192 bytes of 'x' do not form a valid store, so the first read treats every value as
    // missing.
    const std::string garbage(8192, 'x');
    testsupport::writeFile(store, garbage);

    uint32_t v = 0;
    EXPECT_FALSE(RegReadDword(HKEY_CURRENT_USER, kKey, "SIUnits", &v));  // reads as missing
    // The write succeeds on a fresh store. The unreadable file stays beside it under a name
    // starting registry.db.broken-, which the loop below finds by prefix and content.
    ASSERT_TRUE(RegWriteDword(HKEY_CURRENT_USER, kKey, "SIUnits", 1));
    ASSERT_TRUE(RegReadDword(HKEY_CURRENT_USER, kKey, "SIUnits", &v));
    EXPECT_EQ(v, 1u);

    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(store.parent_path()))
        if (entry.path().filename().string().rfind("registry.db.broken-", 0) == 0)
            kept |= testsupport::readFile(entry.path()) == garbage;
    EXPECT_TRUE(kept);
}

}  // namespace
