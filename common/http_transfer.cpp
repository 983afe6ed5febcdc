/*
 * Runs the transfers declared in http_transfer.h on worker threads. A Start function builds an
 * HttpTransfer with the limits and user agent copied under a mutex, then starts a thread. That
 * thread runs RunTextWorker or RunFileWorker around platform::HttpClient::Get, whose head and body
 * callbacks fill the record's atomic counters. Text workers join raw pages, use and refresh the
 * page cache, and decode every page at the end. File workers write into a PartFile that is renamed
 * onto the destination only when complete. The final status is posted to the notify target; text
 * transfers without a target are kept, joined and deleted by DetachedTransfers.
 */
#include "common/http_transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <list>
#include <mutex>
#include <optional>
#include <system_error>

#include "common/folders.h"
#include "common/page_cache.h"
#include "common/page_charset.h"
#include "common/text_format.h"
#include "common/utf8_text.h"
#include "platform/core/http_client.h"

namespace {

// libcurl's code for "maximum file size exceeded", reported when a size cap stops a transfer.
constexpr uint32_t kCapExceededError = 63;

// Shared by every start and guarded by its mutex. Workers never read it, because NewTransfer
// copies both values into the record.
struct ModuleSettings {
    std::mutex mutex;
    HttpLimits limits;
    std::string userAgent;
};

ModuleSettings& Settings() {
    static ModuleSettings settings;
    return settings;
}

// A zero or negative length means none was given and becomes 0. Larger values saturate:
// 5,000,000,000 becomes 4,294,967,295.
uint32_t ClampLength(int64_t length) {
    if (length <= 0) return 0;
    return static_cast<uint32_t>(std::min<int64_t>(length, UINT32_MAX));
}

// Posts progress at most once per 50 ms, so a fast link is never slowed down by its messages.
class ProgressPacer {
  public:
    // The first call always posts. Later ones within 50 ms of the last post are dropped: chunks at
    // 0, 20 and 60 ms post at 0 and 60. Each worker has its own pacer.
    void Post(HttpTransfer* transfer) {
        const auto now = std::chrono::steady_clock::now();
        if (posted_ && now - last_ < std::chrono::milliseconds(50)) return;
        posted_ = true;
        last_ = now;
        PostNotify(&transfer->notifyWindow, InternetStatusMessage(), kHttpProgress,
                   reinterpret_cast<intptr_t>(transfer));
    }

  private:
    bool posted_ = false;
    std::chrono::steady_clock::time_point last_;
};

// Timeouts come from the transfer's captured limits, not the current module settings.
platform::HttpRequest MakeRequest(const HttpTransfer* transfer, const std::string& url,
                                  bool noCache) {
    platform::HttpRequest request;
    request.url = url;
    request.userAgent = transfer->userAgent;
    request.noCache = noCache;
    request.connectTimeoutMs = transfer->limits.connectTimeoutMs;
    request.stallSeconds = transfer->limits.stallSeconds;
    return request;
}

bool Success(long status) {
    return status >= 200 && status <= 299;
}

// A status outside 2xx ends the page, with the status in lastError.
bool StatusRejected(HttpTransfer* t, const platform::HttpHead& head) {
    if (Success(head.status)) return false;
    t->lastError = static_cast<uint32_t>(head.status);
    return true;
}

// The result of a page answered with a 2xx status that did not come in full, with lastError set:
// over the cap, not sent, or cut short; 0 when the body reached its end.
uint32_t UnfinishedResult(HttpTransfer* t, const platform::HttpOutcome& outcome, bool overCap) {
    // A cap hit is checked first, because the body callback itself stopped the transfer, whatever
    // end the client then reports.
    if (overCap) {
        t->lastError = kCapExceededError;
        return kHttpIncomplete;
    }
    if (outcome.end == platform::HttpEnd::NotSent) {
        t->lastError = static_cast<uint32_t>(outcome.errorCode);
        return kHttpNotSent;
    }
    if (outcome.end == platform::HttpEnd::Broken) {
        // A body cut short (stall, reset) is not complete, with or without Content-Length.
        t->lastError = static_cast<uint32_t>(outcome.errorCode);
        return kHttpIncomplete;
    }
    return 0;
}

// Without stopAtFailure, result is overwritten by each page, so the last page decides. A page
// served from the cache sets kHttpComplete.
uint32_t RunTextWorker(HttpTransfer* t) {
    if (t->urls.empty()) return kHttpNothingToDo;
    t->proxy.clear();
    uint32_t result = kHttpNotSent;
    platform::HttpClient client;
    ProgressPacer pacer;
    std::string bytes;  // all pages, decoded once at the end
    // Each page's raw offset in bytes, recorded before the page is fetched. A failed page
    // therefore gets an empty slice, and the later offsets stay correct.
    std::vector<size_t> rawStarts;
    std::vector<std::string> pageTypes;  // each page's own Content-Type ("" when it named none)
    std::string contentType;             // of the last page that named one
    bool aborted = false;

    // One default answer per URL, so pages not reached after a break report status 0.
    t->answers.assign(t->urls.size(), PageAnswer{});
    for (size_t index = 0; index < t->urls.size(); ++index) {
        const std::string& url = t->urls[index];
        // A page without a TextPage has no extra headers and no cache file.
        const TextPage* page = index < t->pages.size() ? &t->pages[index] : nullptr;
        PageAnswer& answer = t->answers[index];
        rawStarts.push_back(bytes.size());
        pageTypes.emplace_back();
        // These counters describe the current page only, while totalBytes keeps growing over all
        // pages.
        t->contentLength = 0;
        t->pageBytes = 0;

        platform::HttpRequest request = MakeRequest(t, url, true);
        request.acceptCompressed = true;
        std::optional<CachedPage> cached;
        if (page) {
            request.headers = page->headers;
            cached = ReadCachedPage(page->cacheFile);
        }
        // keepForever skips the Expires check. Otherwise the copy is used only while
        // CachedPageFresh accepts it at the current time.
        if (cached && (page->keepForever || CachedPageFresh(cached->expires, std::time(nullptr)))) {
            // Still valid: the service is not asked at all.
            bytes += cached->body;
            // Status 0 records that the service was not asked.
            answer = {0, true, cached->expires, cached->lastModified};
            result = kHttpComplete;
            continue;
        }
        if (cached && !cached->lastModified.empty())
            request.headers.push_back("If-Modified-Since: " + cached->lastModified);
        else
            cached.reset();  // without a date to ask with, a 304 cannot stand for it

        bool badStatus = false;
        bool notModified = false;
        bool overCap = false;
        // Status and dates are stored before any decision, so a 304 or an error answer still
        // reports them. Returning false ends the page after its head.
        const auto onHead = [&](const platform::HttpHead& head) {
            answer.status = head.status;
            answer.expires = head.expires;
            answer.lastModified = head.lastModified;
            if (head.status == 304 && cached) {
                notModified = true;
                return false;
            }
            if (StatusRejected(t, head)) {
                badStatus = true;
                return false;
            }
            uint32_t length = ClampLength(head.contentLength);
            // The expected length is cut to pageLimit so it can be compared with the bytes kept.
            // With pageLimit 4096 and Content-Length 10000, reading stops at 4096 bytes and 4096
            // == 4096 counts as complete.
            if (t->pageLimit && t->pageLimit < length) length = t->pageLimit;
            t->contentLength = length;
            // contentType follows the last page that named a type and serves as the decoding
            // fallback; pageTypes holds this page's own type.
            if (!head.contentType.empty()) contentType = pageTypes.back() = head.contentType;
            return true;
        };
        const auto onBody = [&](const char* data, size_t size) {
            const uint32_t page = t->pageBytes;
            size_t keep = size;
            // keep is what remains of this page's allowance: with pageLimit 100, 80 bytes kept and
            // a chunk of 50, 20 bytes are appended.
            if (t->pageLimit) keep = std::min<size_t>(size, t->pageLimit - page);
            // The cap counts all pages together. A chunk that would cross it is dropped whole, and
            // the transfer is marked over the cap.
            if (bytes.size() + keep > t->limits.textCap) {
                overCap = true;
                return false;
            }
            bytes.append(data, keep);
            t->pageBytes = page + static_cast<uint32_t>(keep);
            t->totalBytes += static_cast<uint32_t>(keep);
            pacer.Post(t);
            // The rest of a page beyond its limit would be dropped anyway: stop reading it.
            return !(t->pageLimit && t->pageBytes >= t->pageLimit);
        };
        const platform::HttpOutcome outcome = client.Get(request, &t->abortFlag, onHead, onBody);

        // The flag is checked too, because an abort can arrive after Get has ended in some other
        // way.
        if (outcome.end == platform::HttpEnd::Aborted || t->abortFlag) {
            aborted = true;
            result = kHttpAborted;
            break;
        }
        if (notModified) {
            // The copy is still the service's answer; it is kept until the new Expires.
            bytes += cached->body;
            answer.fromCache = true;
            if (answer.expires.empty()) answer.expires = cached->expires;
            if (answer.lastModified.empty()) answer.lastModified = cached->lastModified;
            // The new dates are written back, so the next freshness check uses the new Expires.
            StoreCachedPage(page->cacheFile, {cached->body, answer.expires, answer.lastModified});
            result = kHttpComplete;
        } else if (badStatus) {
            result = kHttpBadStatus;
            if (t->stopAtFailure) break;
        } else if (const uint32_t unfinished = UnfinishedResult(t, outcome, overCap)) {
            result = unfinished;
            // Because the cap counts all pages, the transfer also stops here without
            // stopAtFailure.
            if (overCap || t->stopAtFailure) break;
        } else {
            const uint32_t length = t->contentLength;
            const uint32_t pageSize = t->pageBytes;
            // Length 1000 with 1000 bytes is complete. No length (0) with 500 bytes is complete.
            // No length with no bytes, or 1000 expected and 900 kept, is incomplete.
            result = (length != 0 && length == pageSize) || (length == 0 && pageSize != 0)
                         ? kHttpComplete
                         : kHttpIncomplete;
            // Only a complete page is cached: its slice from rawStarts.back() to the end of bytes.
            if (result == kHttpComplete && page && !page->cacheFile.empty())
                StoreCachedPage(page->cacheFile, {bytes.substr(rawStarts.back()), answer.expires,
                                                  answer.lastModified});
        }
        if (result != kHttpComplete && t->stopAtFailure) break;
    }
    // After an abort, text and pageStarts stay as they were.
    if (!aborted) {
        // Each page is decoded on its own, by the charset it declares, so that its start is known
        // in the decoded text too. A page that declares none follows the last Content-Type.
        const PageCharset fallback =
            contentType.find("1251") != std::string::npos ? PageCharset::Cp1251 : PageCharset::Utf8;
        // URLs never reached after a break start at the end of bytes. They decode to empty text,
        // so pageStarts still has one entry per URL.
        rawStarts.resize(t->urls.size(), bytes.size());
        pageTypes.resize(t->urls.size());
        t->pageStarts.clear();
        // With rawStarts {0, 120} and 300 bytes, the pages are [0,120) and [120,300).
        for (size_t i = 0; i < rawStarts.size(); ++i) {
            const size_t end = i + 1 < rawStarts.size() ? rawStarts[i + 1] : bytes.size();
            const std::string page = bytes.substr(rawStarts[i], end - rawStarts[i]);
            // Offsets are taken in the decoded text, which can differ from the raw ones once
            // Cp1251 bytes become multi-byte UTF-8.
            t->pageStarts.push_back(t->text.size());
            t->text += DecodePage(page, PageCharsetOf(pageTypes[i], page, fallback));
        }
    }
    return result;
}

// A unique file beside the destination, so two transfers never share one and nobody can plant
// a link in its place; renamed onto the destination only when complete.
class PartFile {
  public:
    explicit PartFile(const std::string& destPath) : dest_(destPath) {}
    ~PartFile() { Discard(); }

    // "/tmp/Aqua.zip" gives "/tmp/.Aqua.zip.part-XXXXXX". mkostemp replaces the Xs and creates the
    // file exclusively, and O_CLOEXEC keeps it out of child processes. path_ is cleared on
    // failure, so Discard unlinks only a file this object created.
    bool Create() {
        const auto slash = dest_.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : dest_.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? dest_ : dest_.substr(slash + 1);
        path_ = folder + "." + name + ".part-XXXXXX";
        fd_ = mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0) path_.clear();
        return fd_ >= 0;
    }
    // Loops over partial writes and retries after EINTR. A zero-byte write counts as failure, so
    // the loop cannot spin forever.
    bool Write(const char* data, size_t size) {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }
    // Flushes, closes and renames onto the destination; errno is kept on failure.
    bool Commit() {
        if (fd_ < 0) return false;
        // mkostemp creates the file readable only by its owner, so it is widened to 0644. fsync
        // makes the data durable before the rename. close always runs, and its result joins ok.
        bool ok = ::fchmod(fd_, 0644) == 0 && ::fsync(fd_) == 0;
        ok = ::close(fd_) == 0 && ok;
        fd_ = -1;
        // The part file lies in the destination's folder, so rename stays on one file system and
        // replaces the destination in a single step.
        if (ok && ::rename(path_.c_str(), dest_.c_str()) == 0) {
            path_.clear();
            return true;
        }
        // Discard's close and unlink may change errno, so the caller's error is restored.
        const int saved = errno;
        Discard();
        errno = saved;
        return false;
    }
    // Can be called repeatedly: it runs from the destructor and again after Commit, when path_ is
    // already empty.
    void Discard() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (!path_.empty()) ::unlink(path_.c_str());
        path_.clear();
    }
    bool open() const { return fd_ >= 0; }

  private:
    std::string dest_;
    std::string path_;
    int fd_ = -1;
};

uint32_t RunFileWorker(HttpTransfer* t) {
    if (t->url.empty() || t->destPath.empty()) return kHttpNothingToDo;
    t->proxy.clear();
    uint32_t result = kHttpNotSent;
    platform::HttpClient client;
    ProgressPacer pacer;
    PartFile file(t->destPath);
    bool badStatus = false;
    bool writeFailed = false;
    bool overCap = false;

    // The part file is created only after a 2xx head, so an error answer never creates a file.
    const auto onHead = [&](const platform::HttpHead& head) {
        if (StatusRejected(t, head)) {
            badStatus = true;
            return false;
        }
        if (!file.Create()) {
            writeFailed = true;
            t->lastError = static_cast<uint32_t>(errno);
            return false;
        }
        t->contentLength = ClampLength(head.contentLength);
        return true;
    };
    const auto onBody = [&](const char* data, size_t size) {
        // The cap is checked before the chunk is written, so the file never grows past fileCap.
        // With one URL, totalBytes equals pageBytes.
        if (t->totalBytes + static_cast<uint64_t>(size) > t->limits.fileCap) {
            overCap = true;
            return false;
        }
        if (!file.Write(data, size)) {
            writeFailed = true;
            t->lastError = static_cast<uint32_t>(errno);
            return false;
        }
        t->pageBytes += static_cast<uint32_t>(size);
        t->totalBytes += static_cast<uint32_t>(size);
        pacer.Post(t);
        return true;
    };
    // useCache 0 asks for a fresh copy.
    const platform::HttpOutcome outcome =
        client.Get(MakeRequest(t, t->url, t->useCache == 0), &t->abortFlag, onHead, onBody);

    // Abort outranks every other outcome, then a bad status, then a write failure, then an
    // unfinished body.
    if (outcome.end == platform::HttpEnd::Aborted || t->abortFlag) {
        result = kHttpAborted;
    } else if (badStatus) {
        result = kHttpBadStatus;
    } else if (writeFailed) {
        result = kHttpWriteFailed;
    } else if (const uint32_t unfinished = UnfinishedResult(t, outcome, overCap)) {
        result = unfinished;
    } else {
        // Without Content-Length nothing proves the file complete.
        result =
            t->pageBytes != 0 && t->contentLength == t->pageBytes ? kHttpComplete : kHttpIncomplete;
    }
    // A failed flush, close or rename turns a complete download into kHttpWriteFailed, with its
    // errno kept in lastError.
    if (result == kHttpComplete && !file.Commit()) {
        t->lastError = static_cast<uint32_t>(errno);
        result = kHttpWriteFailed;
    }
    // After a successful Commit, path_ is empty and nothing is removed; otherwise the part file is
    // deleted.
    file.Discard();
    return result;
}

// Transfers nobody is told about (the error report). They are joined and freed here: at the
// next start, and at the latest when this module is unloaded or the process ends, so that no
// worker outlives the code it runs.
class DetachedTransfers {
  public:
    // Runs when the static object is destroyed. It waits up to 2 s for reports to finish, then
    // aborts the rest and waits for all of them.
    ~DetachedTransfers() {
        std::unique_lock lock(mutex_);
        // Give a report in flight a moment to reach its server, then stop the rest.
        changed_.wait_for(lock, std::chrono::seconds(2), [&] { return AllDone(); });
        for (auto& entry : entries_) entry.transfer->abortFlag = 1;
        changed_.wait(lock, [&] { return AllDone(); });
        std::list<Entry> entries;
        entries.swap(entries_);
        // The entries are moved out first, so the threads are joined and deleted without holding
        // the lock.
        lock.unlock();
        for (auto& entry : entries) Destroy(entry.transfer);
    }

    // Starts the worker; false (record untouched) when no thread can be created.
    template <typename Routine>
    bool Start(HttpTransfer* transfer, Routine routine) {
        // Records whose workers have called MarkDone are freed at each start, so detached
        // transfers do not pile up.
        std::list<Entry> finished;
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end();) {
            auto next = std::next(it);
            if (it->done) finished.splice(finished.end(), entries_, it);
            it = next;
        }
        try {
            // The thread starts while the lock is held. Its MarkDone must wait for that lock, so
            // the entry is always pushed before it can be marked.
            transfer->thread = std::thread(routine, transfer);
        } catch (const std::system_error&) {
            ReapLater(finished);
            return false;
        }
        entries_.push_back({transfer, false});
        ReapLater(finished);
        return true;
    }

    void MarkDone(HttpTransfer* transfer) {
        std::lock_guard lock(mutex_);
        for (auto& entry : entries_)
            if (entry.transfer == transfer) entry.done = true;
        // Wakes the destructor's waits, which recheck AllDone.
        changed_.notify_all();
    }

  private:
    struct Entry {
        HttpTransfer* transfer;
        bool done;
    };
    // An empty list counts as all done.
    bool AllDone() const {
        return std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.done; });
    }
    static void Destroy(HttpTransfer* transfer) {
        if (transfer->thread.joinable()) transfer->thread.join();
        delete transfer;
    }
    // Finished workers only have their last instructions left: joining them is immediate.
    static void ReapLater(std::list<Entry>& finished) {
        for (auto& entry : finished) Destroy(entry.transfer);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::list<Entry> entries_;
};

// Created on first use and destroyed at exit or unload, which runs the joining destructor.
DetachedTransfers& Detached() {
    static DetachedTransfers detached;
    return detached;
}

bool HasTarget(const NotifyTarget* target) {
    return target && target->post;
}

// After posting, the caller may free the record at any moment, so nothing here touches it
// afterwards. Without a target, MarkDone hands the record to DetachedTransfers for reaping.
void TextThread(HttpTransfer* transfer) {
    const uint32_t result = RunTextWorker(transfer);
    if (HasTarget(&transfer->notifyWindow))
        PostNotify(&transfer->notifyWindow, InternetStatusMessage(), result,
                   reinterpret_cast<intptr_t>(transfer));
    else
        Detached().MarkDone(transfer);
}

// Posts without checking, since StartFileTransfer refuses a missing target.
void FileThread(HttpTransfer* transfer) {
    const uint32_t result = RunFileWorker(transfer);
    PostNotify(&transfer->notifyWindow, InternetStatusMessage(), result,
               reinterpret_cast<intptr_t>(transfer));
}

// Limits and user agent are copied now, so a later SetHttpLimits leaves running transfers
// unchanged. A null target keeps the default NotifyTarget.
HttpTransfer* NewTransfer(const NotifyTarget* notifyWindow, int32_t tag) {
    auto* transfer = new HttpTransfer;
    if (notifyWindow) transfer->notifyWindow = *notifyWindow;
    transfer->tag = tag;
    transfer->userAgent = HttpUserAgent();
    transfer->limits = GetHttpLimits();
    return transfer;
}

HttpTransfer* StartText(const std::vector<TextPage>& pages, const NotifyTarget* notifyWindow,
                        int32_t tag, uint32_t pageLimit, bool stopAtFailure) {
    if (pages.empty()) return nullptr;
    // Registers the message on the starting thread, before any worker posts with it.
    InternetStatusMessage();
    HttpTransfer* transfer = NewTransfer(notifyWindow, tag);
    transfer->stopAtFailure = stopAtFailure;
    transfer->pages = pages;
    for (const TextPage& page : pages) transfer->urls.push_back(page.url);
    transfer->pageLimit = pageLimit;
    if (!HasTarget(notifyWindow)) {
        if (Detached().Start(transfer, &TextThread)) return transfer;
        // When Detached().Start fails, the record was left untouched, so it is deleted here.
        delete transfer;
        return nullptr;
    }
    // std::thread throws std::system_error when no thread can be created.
    try {
        transfer->thread = std::thread(&TextThread, transfer);
    } catch (const std::system_error&) {
        delete transfer;
        return nullptr;
    }
    return transfer;
}

}  // namespace

// Only later starts see the change, through the copy in NewTransfer.
void SetHttpLimits(const HttpLimits& limits) {
    std::lock_guard lock(Settings().mutex);
    Settings().limits = limits;
}

HttpLimits GetHttpLimits() {
    std::lock_guard lock(Settings().mutex);
    return Settings().limits;
}

void SetHttpUserAgent(const std::string& userAgent) {
    std::lock_guard lock(Settings().mutex);
    Settings().userAgent = userAgent;
}

std::string HttpUserAgent() {
    std::lock_guard lock(Settings().mutex);
    return Settings().userAgent;
}

// Registered once, on the first call.
uint32_t InternetStatusMessage() {
    static const uint32_t message = RegisterMessage("SM_INTERNET_STATUS");
    return message;
}

std::vector<std::string> SplitUrlList(const std::string& urlList) {
    std::vector<std::string> urls;
    if (urlList.empty()) return urls;
    size_t start = 0;
    for (size_t hit = urlList.find("http", 1); hit != std::string::npos;
         hit = urlList.find("http", hit + 1)) {
        urls.push_back(urlList.substr(start, hit - start));
        start = hit;
    }
    urls.push_back(urlList.substr(start));
    return urls;
}

HttpTransfer* StartTextTransfer(const std::string& urlList, const NotifyTarget* notifyWindow,
                                int32_t tag, uint32_t pageLimit) {
    std::vector<TextPage> pages;
    // Pages built from a list have no extra headers and no cache file.
    for (std::string& url : SplitUrlList(urlList)) pages.push_back({std::move(url), {}, {}, false});
    return StartText(pages, notifyWindow, tag, pageLimit, false);
}

HttpTransfer* StartTextPages(const std::vector<TextPage>& pages, const NotifyTarget* notifyWindow,
                             int32_t tag, uint32_t pageLimit) {
    return StartText(pages, notifyWindow, tag, pageLimit, true);
}

HttpTransfer* StartFileTransfer(const std::string& url, const std::string& destPath,
                                const NotifyTarget* notifyWindow, int32_t tag, int32_t useCache) {
    if (!HasTarget(notifyWindow) || url.empty()) return nullptr;
    std::string dest = destPath;
    if (dest.empty()) {
        std::string name = url;
        FileNameFromUrl(name);
        // The file name is cut at a query or fragment: "a.zip?x=1" becomes "a.zip". An empty name
        // gives null.
        const auto query = name.find_first_of("?#");
        if (query != std::string::npos) name.resize(query);
        if (name.empty()) return nullptr;
        dest = TempFolder() + name;
    }
    InternetStatusMessage();
    HttpTransfer* transfer = NewTransfer(notifyWindow, tag);
    transfer->url = url;
    transfer->destPath = dest;
    transfer->useCache = useCache;
    try {
        transfer->thread = std::thread(&FileThread, transfer);
    } catch (const std::system_error&) {
        delete transfer;
        return nullptr;
    }
    return transfer;
}

std::string HttpGetText(const std::string& url, int32_t /*keepCacheWrite*/) {
    // keepCacheWrite only decides about WinINet's local cache; there is none here and every
    // request asks for a fresh copy anyway.
    return HttpGetTextWithin(url, 0, GetHttpLimits().textCap);
}

// No abort flag is passed, so only the deadline, the stall limit and the cap end it. Only status
// 200 is accepted, and any other head stops the request at once.
std::string HttpGetTextWithin(const std::string& url, int deadlineMs, uint64_t maxBytes) {
    if (url.empty()) return {};
    const HttpLimits limits = GetHttpLimits();
    platform::HttpRequest request;
    request.url = url;
    request.userAgent = HttpUserAgent();
    request.noCache = true;
    request.connectTimeoutMs = limits.connectTimeoutMs;
    request.stallSeconds = limits.stallSeconds;
    request.totalTimeoutMs = deadlineMs;
    std::string bytes;
    bool ok = false;
    bool overCap = false;
    platform::HttpClient client;
    const platform::HttpOutcome outcome = client.Get(
        request, nullptr, [&](const platform::HttpHead& head) { return ok = head.status == 200; },
        [&](const char* data, size_t size) {
            if (bytes.size() + size > maxBytes) {
                overCap = true;
                return false;
            }
            bytes.append(data, size);
            return true;
        });
    // A body cut short is no answer: a truncated version text must not be taken as a version.
    if (!ok || overCap || outcome.end != platform::HttpEnd::Complete) return {};
    return DecodeUtf8(bytes);
}

// The record stays allocated. A later FreeTransfer skips the join because the thread is no longer
// joinable.
void AbortTransfer(HttpTransfer* transfer) {
    if (!transfer) return;
    transfer->abortFlag = 1;
    if (transfer->thread.joinable()) transfer->thread.join();
}

void FreeTransfer(HttpTransfer* transfer) {
    if (!transfer) return;
    // Joining first means the worker no longer uses the record when it is deleted.
    if (transfer->thread.joinable()) transfer->thread.join();
    delete transfer;
}
