// Text transfers of pages with their own headers and caches: any 2xx status, refusals,
// compressed answers, Expires, Last-Modified and 304, against the stand-in server.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/http_transfer.h"
#include "common/page_cache.h"
#include "platform/core/http_client.h"
#include "tests/standin/notify_recorder.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The Last-Modified value of fresh.json and stale.json; the second fetch of stale.json must send
// this exact string as If-Modified-Since.
constexpr const char* kLastModified = "Sat, 12 Dec 2026 10:00:00 GMT";

// The four files cover a far-off Expires (fresh.json), a past one (stale.json), no extra headers
// (plain.json) and a 203 status (deprecated.json); the server is made only after they are written.
class TextPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path root = env.root() / "site";
        const std::string body = "{\"answer\":42}";
        testsupport::writeFile(root / "fresh.json", body);
        testsupport::writeFile(root / "fresh.json.headers",
                               "Expires: Thu, 01 Jan 2099 00:00:00 GMT\n"
                               "Last-Modified: " +
                                   std::string(kLastModified) + "\n");
        testsupport::writeFile(root / "stale.json", body);
        testsupport::writeFile(root / "stale.json.headers",
                               "Expires: Thu, 01 Jan 2004 00:00:00 GMT\n"
                               "Last-Modified: " +
                                   std::string(kLastModified) + "\n");
        testsupport::writeFile(root / "plain.json", body);
        testsupport::writeFile(root / "deprecated.json", body);
        testsupport::writeFile(root / "deprecated.json.headers", "X-Standin-Status: 203\n");
        server = std::make_unique<standin::Server>(root);
        ASSERT_TRUE(server->running());
    }

    // Runs the pages to their final status; the transfer is kept in transfer.
    uint32_t Run(const std::vector<TextPage>& pages) {
        // Freeing the last transfer first lets a test call Run several times; only the newest is
        // kept for checks, and TearDown frees it. Each run gets its own recorder, so messages from
        // different runs never mix.
        FreeTransfer(transfer);
        transfer = nullptr;
        standin::NotifyRecorder recorder;
        transfer = StartTextPages(pages, recorder.target(), 0, 0);
        if (!transfer) return 99;
        const auto status = recorder.waitFinal(30s);
        return status ? static_cast<uint32_t>(*status) : 98;
    }
    void TearDown() override { FreeTransfer(transfer); }

    // An empty cacheName means no cache; otherwise the copy is a file of that name in the
    // temporary root, so runs that use the same name share it. The braces leave the page's extra
    // headers empty.
    TextPage Page(const std::string& path, const std::string& cacheName = "",
                  bool keepForever = false) {
        return {server->url(path),
                {},
                cacheName.empty() ? "" : (env.root() / cacheName).string(),
                keepForever};
    }

    testsupport::TempEnv env;
    std::unique_ptr<standin::Server> server;
    HttpTransfer* transfer = nullptr;
};

// A 203 counts as complete and its code is kept in answers. Each refusal ends the transfer with
// its code in lastError, and clearRequests before each run lets the log show that plain.json was
// never requested.
TEST_F(TextPagesTest, AnySuccessStatusCountsAndARefusalStopsTheTransfer) {
    EXPECT_EQ(Run({Page("/deprecated.json")}), kHttpComplete);
    EXPECT_EQ(transfer->text, "{\"answer\":42}");
    EXPECT_EQ(transfer->answers.at(0).status, 203);

    for (int code : {400, 403, 429}) {
        server->clearRequests();
        const std::string refusal = "/_standin/status?code=" + std::to_string(code);
        EXPECT_EQ(Run({Page(refusal), Page("/plain.json")}), kHttpBadStatus) << code;
        EXPECT_EQ(transfer->lastError, static_cast<uint32_t>(code));
        // The pages after a refusal are not asked for.
        EXPECT_EQ(server->requests().size(), 1u) << code;
    }
}

// The request offers gzip, and the 5000 bytes sent compressed arrive decoded in text, beginning
// 'abcd'.
TEST_F(TextPagesTest, CompressedAnswersArriveDecoded) {
    EXPECT_EQ(Run({Page("/_standin/gzip?size=5000")}), kHttpComplete);
    EXPECT_EQ(transfer->text.size(), 5000u);
    EXPECT_EQ(transfer->text.substr(0, 4), "abcd");
    EXPECT_NE(server->requests().at(0).acceptEncoding.find("gzip"), std::string::npos);
}

// The first run fetches and stores fresh.json; the second finds the expiry still ahead and reads
// the copy alone, so status is 0 and the log still holds one request. With keepForever,
// plain.json, which has no Expires, comes from its copy on the second run, making two requests in
// all.
TEST_F(TextPagesTest, AFreshCopyIsUsedWithoutAsking) {
    EXPECT_EQ(Run({Page("/fresh.json", "fresh")}), kHttpComplete);
    EXPECT_FALSE(transfer->answers.at(0).fromCache);
    EXPECT_EQ(transfer->answers.at(0).expires, "Thu, 01 Jan 2099 00:00:00 GMT");
    EXPECT_EQ(transfer->answers.at(0).lastModified, kLastModified);

    EXPECT_EQ(Run({Page("/fresh.json", "fresh")}), kHttpComplete);
    EXPECT_EQ(transfer->text, "{\"answer\":42}");
    EXPECT_TRUE(transfer->answers.at(0).fromCache);
    EXPECT_EQ(transfer->answers.at(0).status, 0);
    EXPECT_EQ(server->requests().size(), 1u);

    // An answer kept for good needs no Expires at all.
    EXPECT_EQ(Run({Page("/plain.json", "plain", true)}), kHttpComplete);
    EXPECT_EQ(Run({Page("/plain.json", "plain", true)}), kHttpComplete);
    EXPECT_TRUE(transfer->answers.at(0).fromCache);
    EXPECT_EQ(server->requests().size(), 2u);
}

// The copy stored on the first run is already expired, so the second run asks again with the
// stored Last-Modified, gets a 304 and hands back the cached body with status 304 and fromCache
// set.
TEST_F(TextPagesTest, AStaleCopyIsAskedForWithItsDateAndA304BringsItBack) {
    EXPECT_EQ(Run({Page("/stale.json", "stale")}), kHttpComplete);
    EXPECT_EQ(Run({Page("/stale.json", "stale")}), kHttpComplete);
    EXPECT_EQ(transfer->text, "{\"answer\":42}");
    EXPECT_EQ(transfer->answers.at(0).status, 304);
    EXPECT_TRUE(transfer->answers.at(0).fromCache);
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].ifModifiedSince, "");
    EXPECT_EQ(requests[1].ifModifiedSince, kLastModified);

    // A 304 without a copy to stand for is no answer; the page's own headers are sent.
    TextPage bare = Page("/stale.json");
    bare.headers = {std::string("If-Modified-Since: ") + kLastModified};
    EXPECT_EQ(Run({bare}), kHttpBadStatus);
    EXPECT_EQ(transfer->lastError, 304u);
}

// Nothing reads back before the first store, and the second stored field reads back as just its
// text before the CR LF. CachedPageFresh holds only while the given time is before the parsed
// Expires: one second before is fresh, the exact second is not, and an empty or unparsable date
// never is.
TEST(PageCache, StoresReadsAndJudgesFreshness) {
    testsupport::TempEnv env;
    const std::string path = (env.root() / "page").string();
    EXPECT_FALSE(ReadCachedPage(path));
    ASSERT_TRUE(StoreCachedPage(path, {"body", "Thu, 01 Jan 2099 00:00:00 GMT\r\nX: y", ""}));
    const auto page = ReadCachedPage(path);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, "body");
    EXPECT_EQ(page->expires, "Thu, 01 Jan 2099 00:00:00 GMT");
    const int64_t expiry = platform::ParseHttpDate(page->expires);
    EXPECT_EQ(expiry, 4070908800);
    EXPECT_TRUE(CachedPageFresh(page->expires, expiry - 1));
    EXPECT_FALSE(CachedPageFresh(page->expires, expiry));
    EXPECT_FALSE(CachedPageFresh("", 0));
    EXPECT_FALSE(CachedPageFresh("tomorrow-ish", 0));
}

}  // namespace
