#pragma once
// Background HTTP transfers on worker threads, and a blocking GET. A transfer reports to its
// notify target with the registered message "SM_INTERNET_STATUS": wParam is the status below,
// lParam the transfer handle (the HttpTransfer's address). The caller reads contentLength,
// pageBytes, totalBytes and lastError at any time, and text only after a status other than 7.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/notify_target.h"

// Status codes of a transfer (wParam of "SM_INTERNET_STATUS" and the worker's result).
enum HttpStatus : uint32_t {
    kHttpNothingToDo = 0,  // no URL, or a file transfer without URL or destination
    kHttpNotSent = 2,      // no answer: bad URL, host unreachable, refused, forbidden redirect
    kHttpIncomplete = 3,   // answered 2xx but the body is short, missing, stalled or over the cap
    kHttpBadStatus = 4,    // answered with a status outside 2xx (lastError holds it)
    kHttpWriteFailed = 5,  // file transfer: the file could not be created, written or moved
    kHttpAborted = 6,      // AbortTransfer was called
    kHttpProgress = 7,     // more bytes arrived (at most one such message per 50 ms)
    kHttpComplete = 8,
};

// Limits applied to every transfer started afterwards in this module.
struct HttpLimits {
    int connectTimeoutMs = 30000;
    // A transfer receiving almost nothing (fewer than 64 bytes a second) for this long fails.
    int stallSeconds = 60;
    // Bytes a text transfer (all pages together) or a blocking GET may receive.
    uint64_t textCap = 32ull * 1024 * 1024;
    // Bytes a file transfer may receive.
    uint64_t fileCap = 512ull * 1024 * 1024;
};
void SetHttpLimits(const HttpLimits& limits);
HttpLimits GetHttpLimits();

// The user-agent text of this module's requests (initially empty: no User-Agent header).
void SetHttpUserAgent(const std::string& userAgent);
std::string HttpUserAgent();

// The message number of "SM_INTERNET_STATUS".
uint32_t InternetStatusMessage();

// One page of a text transfer with what only this page needs.
struct TextPage {
    std::string url;
    std::vector<std::string> headers;  // extra request headers, "Name: value" each
    // Where the page's last answer is kept (see page_cache.h); empty: always fetched. A copy
    // whose Expires lies ahead is used without asking; an older one is asked for with
    // If-Modified-Since, and a 304 answer brings it back.
    std::string cacheFile;
    bool keepForever = false;  // a cached copy never goes stale
};

// How one page of a text transfer was answered.
struct PageAnswer {
    long status = 0;         // the final HTTP status; 0 when nothing was asked
    bool fromCache = false;  // the page's text is the cached copy (still fresh, or a 304)
    std::string expires;     // Expires and Last-Modified of the answer (or of the cached copy)
    std::string lastModified;
};

struct HttpTransfer {
    std::vector<std::string> urls;  // text transfer: the pages, fetched in this order
    std::string url;                // file transfer: the one URL
    std::string destPath;           // file transfer: the destination file
    std::string text;               // text transfer: all pages decoded, set once at the end
    // Text transfer: where each URL's page begins in text, one entry per URL, set with text. A
    // page that failed is empty, so a reader can keep every later page on its own place.
    std::vector<size_t> pageStarts;
    // Text transfer: the pages' own headers and caches (one per URL), and how each was
    // answered (set with text).
    std::vector<TextPage> pages;
    std::vector<PageAnswer> answers;
    // A page that fails ends the transfer with its status (the later pages are not asked);
    // otherwise the last page's result decides.
    bool stopAtFailure = false;
    std::string proxy;          // always empty: the system's proxy settings apply
    NotifyTarget notifyWindow;  // copy of the caller's target; no post function: none
    int32_t useCache = 0;
    int32_t tag = 0;                         // the caller's value, never read here
    std::atomic<uint32_t> contentLength{0};  // Content-Length of the current page (0: absent)
    std::atomic<uint32_t> pageBytes{0};      // bytes kept of the current page
    std::atomic<uint32_t> totalBytes{0};     // bytes kept over all pages
    uint32_t pageLimit = 0;                  // text transfer: bytes kept per page, 0 = all
    std::thread thread;
    std::atomic<int32_t> abortFlag{0};
    // Last failure: the HTTP status when it was not 2xx, an errno value for a file error, or a
    // libcurl error code (63 when a size cap was exceeded).
    std::atomic<uint32_t> lastError{0};

    // Captured when the transfer starts, so the worker never touches shared settings.
    std::string userAgent;
    HttpLimits limits;
};

// Starts fetching the URLs written back to back in urlList ("http://a/1http://a/2") on a worker
// thread; the last page's result decides. Compressed answers are accepted (text transfers). Null
// for an empty list or when no thread can be started. With a null target (or one without a post
// function) nobody is told and the transfer frees itself: the handle returned then only says that
// it started and must not be used.
HttpTransfer* StartTextTransfer(const std::string& urlList, const NotifyTarget* notifyWindow,
                                int32_t tag, uint32_t pageLimit);
// Starts fetching the pages in order, each with its own headers and cache, like
// StartTextTransfer, except that the first page that fails ends the transfer with its status.
// A page taken from the cache counts as complete. Null for an empty list.
HttpTransfer* StartTextPages(const std::vector<TextPage>& pages, const NotifyTarget* notifyWindow,
                             int32_t tag, uint32_t pageLimit);
// Stores one URL into destPath (empty: the temporary folder plus the URL's file name). The file
// appears only complete: the body goes to a unique temporary file beside the destination that
// is renamed onto it. Null without a target or URL.
HttpTransfer* StartFileTransfer(const std::string& url, const std::string& destPath,
                                const NotifyTarget* notifyWindow, int32_t tag, int32_t useCache);
// Blocking GET: the body of a 200 answer decoded as UTF-8; empty on any failure.
std::string HttpGetText(const std::string& url, int32_t keepCacheWrite);
// The same with an overall deadline and a size cap of its own, for the short answers the window
// waits for (an unresponsive server must not hold it for minutes).
std::string HttpGetTextWithin(const std::string& url, int deadlineMs, uint64_t maxBytes);
// Sets the abort flag and waits for the worker (which stops within about 50 ms).
void AbortTransfer(HttpTransfer* transfer);
// Waits for the worker, then destroys the record. Null is ignored.
void FreeTransfer(HttpTransfer* transfer);

// Splits a URL list at every "http" after its first character.
std::vector<std::string> SplitUrlList(const std::string& urlList);
