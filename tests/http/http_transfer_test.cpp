// Text and file transfers, and the blocking GET, against the stand-in server on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/http_transfer.h"
#include "tests/standin/notify_recorder.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A port nobody listens on: bound once by the system's choice, then released.
int UnusedPort() {
    // Binding to port 0 lets the system choose a free loopback port; getsockname reads it back,
    // and after close nothing listens there, so a connection to it is refused.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The HTTP limits and the user agent are global, so SetUp saves the limits and clears the user
// agent, and TearDown restores the limits, keeping one test's settings out of the next.
class HttpTransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        saved = GetHttpLimits();
        SetHttpUserAgent("");
    }
    void TearDown() override { SetHttpLimits(saved); }

    // Runs a text transfer to its final status.
    uint32_t RunText(const std::string& urls, uint32_t pageLimit, HttpTransfer** out) {
        *out = StartTextTransfer(urls, recorder.target(), 42, pageLimit);
        // 99 marks a start that returned null and 98 a 30-second wait that ended without a final
        // status, so a failing EXPECT_EQ shows which step broke.
        if (!*out) return 99;
        const auto status = recorder.waitFinal(30s);
        return status ? static_cast<uint32_t>(*status) : 98;
    }
    // As RunText, for a download to dest with tag 7; in both helpers the caller frees *out.
    uint32_t RunFile(const std::string& url, const fs::path& dest, HttpTransfer** out) {
        *out = StartFileTransfer(url, dest.string(), recorder.target(), 7, 0);
        if (!*out) return 99;
        const auto status = recorder.waitFinal(30s);
        return status ? static_cast<uint32_t>(*status) : 98;
    }
    // Files of the folder other than the expected ones (left-over temporary files).
    static std::vector<std::string> FilesIn(const fs::path& folder) {
        // Lists every entry, the expected file included, so an empty or one-name result proves no
        // temporary file was left.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
        return names;
    }

    // Members are destroyed in reverse order, so env outlives the server and the recorder.
    testsupport::TempEnv env;
    standin::Server server;
    standin::NotifyRecorder recorder;
    HttpLimits saved;
};

// With no Content-Length, contentLength stays 0 while totalBytes counts the 5000 bytes received,
// and the tag 42 given at the start comes back on the transfer. The chunked half sends 10000 bytes
// in chunks of 999: ten full ones and a last one of 10.
TEST_F(HttpTransferTest, TextTransferWithoutContentLengthCompletes) {
    HttpTransfer* t = nullptr;
    EXPECT_EQ(RunText(server.url("/_standin/nolength?size=5000"), 0, &t), kHttpComplete);
    EXPECT_EQ(t->text.size(), 5000u);
    EXPECT_EQ(t->contentLength, 0u);
    EXPECT_EQ(t->totalBytes, 5000u);
    EXPECT_EQ(t->tag, 42);
    // Every message names the transfer; the final one is the last.
    const auto messages = recorder.messages();
    ASSERT_FALSE(messages.empty());
    for (const auto& m : messages) {
        EXPECT_EQ(m.message, InternetStatusMessage());
        EXPECT_EQ(m.lParam, reinterpret_cast<intptr_t>(t));
    }
    EXPECT_EQ(messages.back().wParam, kHttpComplete);
    FreeTransfer(t);

    // A fresh recorder keeps this transfer's messages apart from those checked above.
    standin::NotifyRecorder chunked;
    t = StartTextTransfer(server.url("/_standin/chunked?size=10000&chunk=999"), chunked.target(), 0,
                          0);
    EXPECT_EQ(chunked.waitFinal(30s), kHttpComplete);
    EXPECT_EQ(t->text.size(), 10000u);
    FreeTransfer(t);
}

// Unlike a text transfer, a file download with no Content-Length ends as kHttpIncomplete although
// all 5000 bytes arrived, and neither x.jpg nor a temporary file stays in the folder.
TEST_F(HttpTransferTest, FileTransferWithoutContentLengthIsIncompleteAndNotKept) {
    const fs::path folder = env.root() / "downloads";
    fs::create_directories(folder);
    HttpTransfer* t = nullptr;
    EXPECT_EQ(RunFile(server.url("/_standin/nolength?size=5000"), folder / "x.jpg", &t),
              kHttpIncomplete);
    EXPECT_EQ(t->totalBytes, 5000u);
    EXPECT_TRUE(FilesIn(folder).empty());
    FreeTransfer(t);
}

// The two joined URLs make two pages, and each 20000-byte page is cut to its first 6200 bytes. So
// text and totalBytes hold 2 × 6200 = 12400, while contentLength and pageBytes show the last
// page's limited 6200.
TEST_F(HttpTransferTest, PageLimitKeepsTheHeadOfEachPage) {
    HttpTransfer* t = nullptr;
    const std::string page = server.url("/_standin/bytes?size=20000");
    EXPECT_EQ(RunText(page + page, 6200, &t), kHttpComplete);
    EXPECT_EQ(t->text.size(), 2u * 6200u);
    EXPECT_EQ(t->contentLength, 6200u);
    EXPECT_EQ(t->pageBytes, 6200u);
    EXPECT_EQ(t->totalBytes, 12400u);
    FreeTransfer(t);
}

// Polling pageBytes for up to 300 × 10 ms = 3 s makes the abort land after some bytes were read;
// AbortTransfer must then return in under 1 s, and the bytes already read are dropped from text.
TEST_F(HttpTransferTest, AbortWhileReadingEndsPromptlyWithEmptyText) {
    HttpTransfer* t = StartTextTransfer(server.url("/_standin/drip?size=50&interval=0.2"),
                                        recorder.target(), 0, 0);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 300 && t->pageBytes == 0; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_GT(t->pageBytes, 0u);
    const auto begin = std::chrono::steady_clock::now();
    AbortTransfer(t);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 1s);
    EXPECT_EQ(recorder.waitFinal(5s), kHttpAborted);
    EXPECT_TRUE(t->text.empty());
    FreeTransfer(t);
}

// The final status follows the last page: a 100-byte page then a 404 gives kHttpBadStatus with 404
// in lastError, and a single page answering 500 is reported the same way.
TEST_F(HttpTransferTest, BadStatusOnTheLastPageDecides) {
    HttpTransfer* t = nullptr;
    const std::string urls =
        server.url("/_standin/bytes?size=100") + server.url("/_standin/status?code=404");
    EXPECT_EQ(RunText(urls, 0, &t), kHttpBadStatus);
    EXPECT_EQ(t->lastError, 404u);
    EXPECT_EQ(t->text.size(), 100u);  // the earlier page still arrived
    FreeTransfer(t);

    standin::NotifyRecorder second;
    t = StartTextTransfer(server.url("/_standin/status?code=500"), second.target(), 0, 0);
    EXPECT_EQ(second.waitFinal(30s), kHttpBadStatus);
    EXPECT_EQ(t->lastError, 500u);
    FreeTransfer(t);
}

// Each bytes page yields letters from 'a', so sizes 3 and 4 give 'abc' + 'abcd'; the server's log
// shows both requests in order, the second carrying the user agent set here.
TEST_F(HttpTransferTest, BackToBackUrlsAreFetchedInOrderWithTheUserAgent) {
    SetHttpUserAgent("Microsoft Internet Explorer");
    HttpTransfer* t = nullptr;
    const std::string urls =
        server.url("/_standin/bytes?size=3&n=1") + server.url("/_standin/bytes?size=4&n=Next Day");
    EXPECT_EQ(RunText(urls, 0, &t), kHttpComplete);
    EXPECT_EQ(t->text, "abcabcd");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/_standin/bytes?size=3&n=1");
    // A blank in a URL is sent encoded.
    EXPECT_EQ(requests[1].target, "/_standin/bytes?size=4&n=Next%20Day");
    EXPECT_EQ(requests[1].userAgent, "Microsoft Internet Explorer");
    FreeTransfer(t);
}

// Each .headers file lists headers the server adds to that file's answer, and the charset
// parameter is accepted with a capital C and a quoted value. utf.html comes first and last, so the
// last page is decoded after pages in other charsets.
TEST_F(HttpTransferTest, PagesAreDecodedByTheCharsetTheyDeclare) {
    const fs::path root = env.root() / "site";
    testsupport::writeFile(root / "ru.html", "\xCC\xEE\xF1\xEA\xE2\xE0");
    testsupport::writeFile(root / "ru.html.headers",
                           "Content-Type: text/html; charset=windows-1251\n");
    testsupport::writeFile(root / "utf.html", "Z\xC3\xBCrich");
    testsupport::writeFile(root / "latin.html", "m\xE4\xDFiger Regen");
    testsupport::writeFile(root / "latin.html.headers",
                           "Content-Type: text/html; Charset=\"ISO-8859-1\"\n");
    testsupport::writeFile(root / "meta", "<head><meta charset=windows-1252></head>\x80 \xFC");
    testsupport::writeFile(root / "meta.headers", "Content-Type: text/html\n");
    // A second server, rooted at the site folder, serves these files.
    standin::Server site(root);
    ASSERT_TRUE(site.running());

    HttpTransfer* t = nullptr;
    EXPECT_EQ(RunText(site.url("/ru.html"), 0, &t), kHttpComplete);
    EXPECT_EQ(t->text, "Москва");
    FreeTransfer(t);

    // One transfer, each page in its own charset; a page naming none follows the last header.
    standin::NotifyRecorder second;
    t = StartTextTransfer(site.url("/utf.html") + site.url("/latin.html") + site.url("/meta") +
                              site.url("/ru.html") + site.url("/utf.html"),
                          second.target(), 0, 0);
    EXPECT_EQ(second.waitFinal(30s), kHttpComplete);
    EXPECT_EQ(t->text,
              "Zürich"
              "mäßiger Regen"
              "<head><meta charset=windows-1252></head>€ ü"
              "Москва"
              "Zürich");
    FreeTransfer(t);
}

// With stallSeconds at 2, a dripping answer and two stalls, after=10 and after=0, each end as
// kHttpIncomplete with a nonzero lastError within the 20 s wait; a stalled file download leaves
// nothing at dest.
TEST_F(HttpTransferTest, DripAndStallFailAfterTheStallTime) {
    HttpLimits limits = saved;
    limits.stallSeconds = 2;
    SetHttpLimits(limits);
    for (const char* path : {"/_standin/drip?size=1000", "/_standin/stall?size=1000&after=10",
                             "/_standin/stall?size=1000&after=0"}) {
        standin::NotifyRecorder text;
        HttpTransfer* t = StartTextTransfer(server.url(path), text.target(), 0, 0);
        EXPECT_EQ(text.waitFinal(20s), kHttpIncomplete) << path;
        EXPECT_NE(t->lastError, 0u) << path;
        FreeTransfer(t);
    }
    const fs::path dest = env.root() / "stalled.bin";
    standin::NotifyRecorder file;
    HttpTransfer* t = StartFileTransfer(server.url("/_standin/stall?size=1000&after=10"),
                                        dest.string(), file.target(), 0, 0);
    EXPECT_EQ(file.waitFinal(20s), kHttpIncomplete);
    EXPECT_FALSE(fs::exists(dest));
    FreeTransfer(t);
}

// Both a port with no listener and a redirect to a file: URL end as kHttpNotSent with empty text,
// and the blocking GET returns nothing for the redirect.
TEST_F(HttpTransferTest, UnreachableHostAndForbiddenRedirectsAreNotSent) {
    const std::string deadUrl = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/x";

    const std::string fileRedirect = server.url("/_standin/redirect?to=file:///etc/passwd");
    for (const std::string& url : {deadUrl, fileRedirect}) {
        standin::NotifyRecorder r;
        HttpTransfer* t = StartTextTransfer(url, r.target(), 0, 0);
        EXPECT_EQ(r.waitFinal(30s), kHttpNotSent) << url;
        EXPECT_TRUE(t->text.empty());
        FreeTransfer(t);
    }
    EXPECT_TRUE(HttpGetText(fileRedirect, 0).empty());
}

TEST_F(HttpTransferTest, RedirectsWithinHttpAreFollowed) {
    const std::string target = server.url("/_standin/bytes?size=10");
    HttpTransfer* t = nullptr;
    EXPECT_EQ(RunText(server.url("/_standin/redirect?code=301&to=" + target), 0, &t),
              kHttpComplete);
    EXPECT_EQ(t->text, "abcdefghij");
    FreeTransfer(t);
}

// With both caps at 1 << 20 = 1048576 bytes, the answer sent in 65536-byte chunks stops as
// kHttpIncomplete within the cap. The capacity of text stays at most 1 << 21, twice the cap, and
// the capped file download leaves no file.
TEST_F(HttpTransferTest, HugeChunkedBodyStopsAtTheCap) {
    HttpLimits limits = saved;
    limits.textCap = 1 << 20;
    limits.fileCap = 1 << 20;
    SetHttpLimits(limits);
    HttpTransfer* t = nullptr;
    EXPECT_EQ(RunText(server.url("/_standin/huge?chunk=65536"), 0, &t), kHttpIncomplete);
    EXPECT_EQ(t->lastError, 63u);
    EXPECT_LE(t->totalBytes, 1u << 20);
    EXPECT_LE(t->text.capacity(), 1u << 21);
    FreeTransfer(t);

    const fs::path dest = env.root() / "huge.bin";
    standin::NotifyRecorder file;
    t = StartFileTransfer(server.url("/_standin/huge?chunk=65536"), dest.string(), file.target(), 0,
                          0);
    EXPECT_EQ(file.waitFinal(30s), kHttpIncomplete);
    EXPECT_LE(t->totalBytes, 1u << 20);
    EXPECT_FALSE(fs::exists(dest));
    FreeTransfer(t);
}

// dest starts as 'old': a 404 leaves it as it was, then a 300000-byte download replaces it, sends
// at least one kHttpProgress message and leaves no other file in the folder.
TEST_F(HttpTransferTest, FileTransferReplacesTheDestinationOnlyWhenComplete) {
    const fs::path folder = env.root() / "pan";
    fs::create_directories(folder);
    const fs::path dest = folder / "Panorama 0.jpg";
    testsupport::writeFile(dest, "old");

    HttpTransfer* t = nullptr;
    EXPECT_EQ(RunFile(server.url("/_standin/status?code=404"), dest, &t), kHttpBadStatus);
    EXPECT_EQ(t->lastError, 404u);
    EXPECT_EQ(testsupport::readFile(dest), "old");
    FreeTransfer(t);

    standin::NotifyRecorder second;
    t = StartFileTransfer(server.url("/_standin/bytes?size=300000"), dest.string(), second.target(),
                          0, 0);
    EXPECT_EQ(second.waitFinal(30s, 7), kHttpComplete);
    EXPECT_EQ(fs::file_size(dest), 300000u);
    EXPECT_EQ(t->contentLength, 300000u);
    EXPECT_GE(second.count(kHttpProgress), 1u);
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Panorama 0.jpg"});
    FreeTransfer(t);
}

TEST_F(HttpTransferTest, FileTransferIntoAMissingFolderFailsToWrite) {
    HttpTransfer* t = nullptr;
    EXPECT_EQ(RunFile(server.url("/_standin/bytes?size=10"), env.root() / "no" / "such.bin", &t),
              kHttpWriteFailed);
    FreeTransfer(t);
}

// A text transfer with no target is allowed (see the next test), but a file transfer without one
// returns null, as does an empty URL list; AbortTransfer and FreeTransfer simply return on null.
TEST_F(HttpTransferTest, StartRefusesNothingToDo) {
    EXPECT_EQ(StartTextTransfer("", recorder.target(), 0, 0), nullptr);
    EXPECT_EQ(StartFileTransfer("", "/tmp/x", recorder.target(), 0, 0), nullptr);
    EXPECT_EQ(StartFileTransfer(server.url("/a"), "/tmp/x", nullptr, 0, 0), nullptr);
    AbortTransfer(nullptr);
    FreeTransfer(nullptr);
}

TEST_F(HttpTransferTest, FireAndForgetTransferReachesTheServer) {
    SetHttpUserAgent("reporter");
    ASSERT_NE(StartTextTransfer(server.url("/_standin/bytes?size=1&ff=1"), nullptr, 0, 0), nullptr);
    ASSERT_TRUE(server.waitForRequests(1, 10s));
    EXPECT_EQ(server.requests()[0].target, "/_standin/bytes?size=1&ff=1");
    EXPECT_EQ(server.requests()[0].userAgent, "reporter");
}

// HttpGetText returns the body only for a complete transfer; a 404, an empty URL and a stall
// longer than the 1-second stallSeconds all give an empty string.
TEST_F(HttpTransferTest, BlockingGetReturnsOnlyCompleteAnswers) {
    EXPECT_EQ(HttpGetText(server.url("/_standin/bytes?size=5"), 1), "abcde");
    EXPECT_EQ(HttpGetText(server.url("/_standin/status?code=404"), 0), "");
    EXPECT_EQ(HttpGetText("", 0), "");
    HttpLimits limits = saved;
    limits.stallSeconds = 1;
    SetHttpLimits(limits);
    EXPECT_EQ(HttpGetText(server.url("/_standin/stall?size=100&after=50"), 0), "");
}

}  // namespace
