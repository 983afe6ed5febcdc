// URL helpers, the maker's server addresses and the text decoders.
#include <gtest/gtest.h>

#include "common/codepage1251.h"
#include "common/http_transfer.h"
#include "common/maker_servers.h"
#include "common/url.h"
#include "common/utf8_text.h"
#include "tests/support/temp_env.h"

// The host is the text between the second and third slash, and the path is everything after the
// third; a missing or final third slash gives an empty path. Both outputs start as 'stale',
// showing that SplitUrl overwrites them even for an empty URL.
TEST(Url, SplitUrlDropsTheFirstThreeSlashes) {
    struct Case {
        const char* url;
        const char* host;
        const char* path;
    } cases[] = {
        {"http://www.example.com/a/b?c=d/e", "www.example.com", "a/b?c=d/e"},
        {"http://127.0.0.1:8123/x", "127.0.0.1:8123", "x"},
        {"http://host", "host", ""},
        {"http://host/", "host", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string host = "stale", path = "stale";
        SplitUrl(c.url, &host, &path);
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(path, c.path) << c.url;
    }
}

// Only ASCII letters, digits and ! ' ( ) ~ pass; every other byte, - _ . * included, becomes % and
// two lower-case hex digits, so a multi-byte character is encoded byte by byte.
TEST(Url, UrlEncodeKeepsOnlyLettersDigitsAndFiveMarks) {
    EXPECT_EQ(UrlEncode("abc"), "abc");
    EXPECT_EQ(UrlEncode(" "), "%20");
    EXPECT_EQ(UrlEncode("\xE2\x80\x94"), "%e2%80%94");  // em dash, lower-case hex
    EXPECT_EQ(UrlEncode("Az09!'()~"), "Az09!'()~");
    EXPECT_EQ(UrlEncode("a&b#c\r\n-_.*"), "a%26b%23c%0d%0a%2d%5f%2e%2a");
    EXPECT_EQ(UrlEncode(""), "");
}

// A new URL starts at each 'http' after the first character, which also covers 'https', so URLs
// can be joined with no separator; an empty string gives none.
TEST(Url, UrlListSplitsAtEachHttpAfterTheFirstCharacter) {
    const auto two = SplitUrlList("http://a.com/1?x=2http://a.com/2");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], "http://a.com/1?x=2");
    EXPECT_EQ(two[1], "http://a.com/2");
    EXPECT_EQ(SplitUrlList("https://a/bhttps://c/d").size(), 2u);
    EXPECT_EQ(SplitUrlList("http://one").size(), 1u);
    EXPECT_TRUE(SplitUrlList("").empty());
}

// Trailing slashes on each base, one or two, are dropped before one slash and the path are added.
// Thumbnails insert _resize before every dot, so 'a.b.jpg' gives 'a_resize.b_resize.jpg', and
// names here are percent-encoded in upper-case hex.
TEST(MakerServers, BaseUrlsJoinWithExactlyOneSlash) {
    testsupport::TempEnv env;
    env.set("NIMBRELLE_REPORT_SERVER", "http://127.0.0.1:9/");
    env.set("NIMBRELLE_VERSION_SERVER", "http://127.0.0.1:9");
    env.set("NIMBRELLE_DOWNLOAD_SERVER", "http://dl.test//");
    env.set("NIMBRELLE_CONTENT_SERVER", "http://content.test/base");
    EXPECT_EQ(ReportRequestBase(), "http://127.0.0.1:9/log.php?id=");
    EXPECT_EQ(VersionFileUrl(), "http://127.0.0.1:9/downloads/nimbrelle.ver");
    EXPECT_EQ(SetupDownloadUrl(), "http://dl.test/downloads/nimbrelle_setup.exe");
    EXPECT_EQ(PackageDownloadUrl(), "http://dl.test/downloads/orvella.cab");
    EXPECT_EQ(ContentListUrl(ContentKind::Skins), "http://content.test/base/skins/list.txt");
    EXPECT_EQ(ContentItemUrl(ContentKind::Panoramas, "x.jpg"),
              "http://content.test/base/panoramas/x.jpg");
    EXPECT_EQ(ContentThumbUrl(ContentKind::Panoramas, "a.b.jpg"),
              "http://content.test/base/panoramas/a_resize.b_resize.jpg");
    // Names are server data: nothing in them may change the request.
    EXPECT_EQ(ContentItemUrl(ContentKind::Skins, "Blue Sky#1?x=%.zip"),
              "http://content.test/base/skins/Blue%20Sky%231%3Fx%3D%25.zip");
    EXPECT_EQ(ContentThumbUrl(ContentKind::Skins, "Zürich.zip"),
              "http://content.test/base/skins/Z%C3%BCrich_resize.zip");
}

// An empty variable counts as unset: the default base must be an http URL that joins /log.php?id=
// with a single slash.
TEST(MakerServers, DefaultsApplyWithoutEnvironment) {
    testsupport::TempEnv env;
    env.set("NIMBRELLE_REPORT_SERVER", "");
    const std::string base = ReportRequestBase();
    EXPECT_EQ(base.rfind("http://", 0), 0u);
    EXPECT_NE(base.find("/log.php?id="), std::string::npos);
    EXPECT_EQ(base.find("//log.php"), std::string::npos);
}

// The sample must convert both ways exactly, with lossless set. A character with no code-page form
// becomes '?' and clears lossless, and byte 0x98 decodes to U+FFFD.
TEST(TextDecoding, CodePage1251BothWays) {
    // "Москва, №5 — ёж" in code page 1251.
    const std::string cp =
        "\xCC\xEE\xF1\xEA\xE2\xE0, \xB9"
        "5 \x97 \xB8\xE6";
    const std::string utf8 = "Москва, №5 — ёж";
    EXPECT_EQ(Cp1251ToUtf8(cp), utf8);
    bool lossless = false;
    EXPECT_EQ(Utf8ToCp1251(utf8, &lossless), cp);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(Utf8ToCp1251("a中b", &lossless), "a?b");
    EXPECT_FALSE(lossless);
    EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xEF\xBF\xBD");
}

// Each byte of a broken sequence becomes one U+FFFD: a stray 0xFF gives one, and a sequence cut
// off at the end or an overlong form gives two. Utf8ToUtf16 turns a four-byte sequence into a
// surrogate pair.
TEST(TextDecoding, InvalidUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(DecodeUtf8("ok \xC3\xA9"), "ok \xC3\xA9");
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(DecodeUtf8("\xE2\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // truncated at the end
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong
    EXPECT_EQ(Utf8ToUtf16("a\xF0\x9F\x98\x80"), std::u16string(u"a\U0001F600"));
}
