/*
 * Runs HTTP GET requests through libcurl for HttpClient: Get sets up the client's single easy
 * handle, drives it through a private multi handle in 50 ms polls, and turns the result into an
 * HttpOutcome. The libcurl callbacks share one Call record on Get's stack frame; OnHeader gathers
 * a few headers per response, OnWrite hands the caller the head once and then the body pieces, and
 * OnWrite and OnProgress both cut the transfer short when the abort flag is set. The flags they
 * leave in Call, checked before libcurl's result code, decide whether the request ended Aborted or
 * Stopped.
 */
#include "platform/core/http_client.h"

#include <curl/curl.h>

#include <cctype>
#include <ctime>
#include <mutex>

namespace platform {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    // curl_global_init is not thread-safe, so call_once makes the first client run it exactly
    // once, whichever thread builds it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsAborted(const std::atomic<int32_t>* flag) {
    return flag && flag->load(std::memory_order_acquire) != 0;
}

// The state of one running request, seen by the libcurl callbacks.
struct Call {
    CURL* easy = nullptr;
    const HttpClient::HeadFn* onHead = nullptr;
    const HttpClient::BodyFn* onBody = nullptr;
    const std::atomic<int32_t>* abortFlag = nullptr;
    bool headDelivered = false;
    std::string expires;
    std::string lastModified;
    // Set by OnHeader and reset at every status line, so only the final response's headers count.
    bool encoded = false;  // Content-Encoding other than identity: the length counts other bytes
    // A callback declined the head or a body piece; distinguishes Stopped from the write error
    // libcurl then reports.
    bool stopped = false;
    // Set by OnWrite or OnProgress when they saw the abort flag, so the outcome is Aborted even
    // though libcurl reports a failure.
    bool aborted = false;
    HttpHead head;
};

HttpHead ReadHead(const Call* call) {
    CURL* easy = call->easy;
    HttpHead head;
    head.expires = call->expires;
    head.lastModified = call->lastModified;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &head.status);
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        head.contentLength = call->encoded ? -1 : length;
    char* type = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        head.contentType = type;
    return head;
}

// Delivers the head once; false when the receiver declines the body.
bool DeliverHead(Call* call) {
    // Both OnWrite and the end of Get may call this; the flag makes the head read and the receiver
    // called only the first time.
    if (call->headDelivered) return true;
    call->headDelivered = true;
    call->head = ReadHead(call);
    if (call->onHead && *call->onHead && !(*call->onHead)(call->head)) {
        call->stopped = true;
        return false;
    }
    return true;
}

std::string Trimmed(const std::string& text) {
    const auto start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(start, end - start + 1);
}

// Collects the headers the receiver needs; a status line starts a new answer (redirects).
size_t OnHeader(char* data, size_t size, size_t count, void* userData) {
    // libcurl calls this once per header line, including the status line and the blank line ending
    // the headers.
    auto* call = static_cast<Call*>(userData);
    const size_t bytes = size * count;
    const std::string line(data, bytes);
    // A status line begins a new response, such as the one after a redirect, so headers gathered
    // from the previous one are dropped.
    if (line.rfind("HTTP/", 0) == 0) {
        call->expires.clear();
        call->lastModified.clear();
        call->encoded = false;
        return bytes;
    }
    const auto colon = line.find(':');
    // The blank line ending the headers and any malformed line have no colon and are passed over.
    if (colon == std::string::npos) return bytes;
    std::string name = line.substr(0, colon);
    // Header names are case-insensitive, so they are lowered before the comparisons below.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string value = Trimmed(line.substr(colon + 1));
    if (name == "expires") call->expires = value;
    if (name == "last-modified") call->lastModified = value;
    if (name == "content-encoding" && !value.empty() && value != "identity") call->encoded = true;
    return bytes;
}

size_t OnWrite(char* data, size_t size, size_t count, void* userData) {
    auto* call = static_cast<Call*>(userData);
    const size_t bytes = size * count;
    if (IsAborted(call->abortFlag)) {
        call->aborted = true;
        // Returning fewer bytes than given makes libcurl end the transfer with a write error; the
        // aborted flag lets Get report Aborted instead.
        return 0;
    }
    // The head is delivered lazily with the first body piece, when the final response's status and
    // headers are all known.
    if (!DeliverHead(call)) return 0;
    if (bytes && call->onBody && *call->onBody && !(*call->onBody)(data, bytes)) {
        call->stopped = true;
        return 0;
    }
    return bytes;
}

int OnProgress(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* call = static_cast<Call*>(userData);
    if (IsAborted(call->abortFlag)) {
        call->aborted = true;
        // A nonzero return makes libcurl abort the transfer, which also catches the abort flag
        // while no data is flowing.
        return 1;
    }
    return 0;
}

}  // namespace

// The multi handle only drives the one easy handle, so Get can poll with a short timeout and check
// the abort flag between polls.
struct HttpClient::Impl {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->easy = curl_easy_init();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    if (impl_->easy) curl_easy_cleanup(impl_->easy);
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

std::string HttpClient::EncodeRequestUrl(const std::string& url) {
    // Every byte up to 0x20 and from 0x7F on becomes "%" and two upper-case hex digits: a blank
    // gives "%20", byte 0xC3 gives "%C3". A "%" already in the URL is kept as it is, so encoded
    // URLs are not encoded twice.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (const char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F) {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

HttpOutcome HttpClient::Get(const HttpRequest& request, const std::atomic<int32_t>* abortFlag,
                            const HeadFn& onHead, const BodyFn& onBody) {
    HttpOutcome outcome;
    CURL* easy = impl_->easy;
    CURLM* multi = impl_->multi;
    if (!easy || !multi) {
        outcome.errorCode = CURLE_FAILED_INIT;
        outcome.errorText = "libcurl could not be initialised";
        return outcome;
    }
    // An abort set before the call returns at once, with no connection made.
    if (IsAborted(abortFlag)) {
        outcome.end = HttpEnd::Aborted;
        return outcome;
    }

    Call call;
    call.easy = easy;
    call.onHead = &onHead;
    call.onBody = &onBody;
    call.abortFlag = abortFlag;

    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    if (request.noCache) {
        headers = curl_slist_append(headers, "Pragma: no-cache");
        headers = curl_slist_append(headers, "Cache-Control: no-cache");
    }
    for (const std::string& header : request.headers)
        headers = curl_slist_append(headers, header.c_str());
    const std::string url = EncodeRequestUrl(request.url);

    // Clears every option set by the previous request while keeping the handle's open connections,
    // so a later request to the same host can reuse one.
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for timeouts, which would disturb other threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    // Together with LOW_SPEED_TIME this ends a transfer averaging under 64 bytes per second for
    // stallSeconds.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(kMinBytesPerSecond));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.stallSeconds));
    if (request.totalTimeoutMs > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 64L * 1024L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    if (!request.userAgent.empty())
        curl_easy_setopt(easy, CURLOPT_USERAGENT, request.userAgent.c_str());
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (request.acceptCompressed) curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &call);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &call);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &call);

    CURLcode result = CURLE_OK;
    bool finished = false;
    // When the handle cannot be added, finished is set so the failure is reported below as an
    // error with CURLE_FAILED_INIT.
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        finished = true;
    } else {
        // Short polls keep the abort flag answered promptly even when nothing arrives.
        for (;;) {
            int running = 0;
            // A multi error or running reaching zero ends the loop; the transfer's own result is
            // then read from the info queue.
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            if (!running) break;
            if (IsAborted(abortFlag)) {
                call.aborted = true;
                break;
            }
            curl_multi_poll(multi, nullptr, 0, 50, nullptr);
        }
        int left = 0;
        // Only a CURLMSG_DONE message carries the transfer's result; without one, finished stays
        // false and the request counts as failed.
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                finished = true;
            }
        }
        // The easy handle must leave the multi handle so the next Get can add it again.
        curl_multi_remove_handle(multi, easy);
    }
    curl_slist_free_all(headers);

    // Abort is checked first, then stopped, because both show up from libcurl as write or callback
    // errors.
    if (call.aborted || IsAborted(abortFlag)) {
        outcome.end = HttpEnd::Aborted;
    } else if (call.stopped) {
        outcome.end = HttpEnd::Stopped;
    } else if (finished && result == CURLE_OK) {
        // A response with an empty body never reaches OnWrite, so the head is delivered here, and
        // the receiver may still decline it.
        DeliverHead(&call);
        outcome.end = call.stopped ? HttpEnd::Stopped : HttpEnd::Complete;
    } else {
        // If the loop ended without a CURLMSG_DONE, the result is still CURLE_OK, so
        // CURLE_FAILED_INIT is reported in its place.
        outcome.errorCode = finished ? static_cast<int>(result) : CURLE_FAILED_INIT;
        outcome.errorText = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // A final response means a 2xx status or one of 400 and above; 0 (nothing received), 1xx
        // and 3xx (e.g. a redirect not followed) do not count, so those end as NotSent.
        const bool realResponse = status >= 200 && (status < 300 || status >= 400);
        if (call.headDelivered) {
            outcome.end = HttpEnd::Broken;
        } else if (realResponse) {
            // The head arrived but the body never did (a stalled server).
            DeliverHead(&call);
            outcome.end = HttpEnd::Broken;
        } else {
            outcome.end = HttpEnd::NotSent;
        }
    }
    outcome.haveHead = call.headDelivered;
    outcome.head = call.head;
    // The callbacks and the error buffer live on this stack frame only.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    // The outcome is returned with the error buffer already detached from the handle.
    return outcome;
}

int64_t ParseHttpDate(const std::string& text) {
    if (text.empty()) return -1;
    // curl_getdate returns -1 for text it cannot read as a date, and any negative result is passed
    // on as -1.
    const time_t seconds = curl_getdate(text.c_str(), nullptr);
    return seconds < 0 ? -1 : static_cast<int64_t>(seconds);
}

}  // namespace platform
