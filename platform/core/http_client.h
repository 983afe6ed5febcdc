#pragma once
// The one place that speaks HTTP (libcurl). A client owns one easy handle and is used by one
// thread at a time; consecutive requests to the same host reuse its connection. Only http and
// https are spoken, redirects included (at most 5); a stalled or dripping server and an
// unreachable host end the request after the timeouts below; the caller's abort flag is
// honoured within about 50 ms.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string url;
    std::string userAgent;  // empty: no User-Agent header
    bool noCache = true;    // ask caches on the way for a fresh copy
    // Extra request headers, "Name: value" each (If-Modified-Since, Accept ...).
    std::vector<std::string> headers;
    // Offer gzip and deflate; the body handed on is then already decoded.
    bool acceptCompressed = false;
    int connectTimeoutMs = 30000;
    int stallSeconds = 60;   // fails when fewer than kMinBytesPerSecond arrive for this long
    int totalTimeoutMs = 0;  // the whole request's deadline; 0: none
};

// A transfer slower than this for the whole stall time counts as stalled (a server that drips
// a byte a second never ends otherwise).
constexpr int kMinBytesPerSecond = 64;

struct HttpHead {
    long status = 0;             // HTTP status of the final response (after redirects)
    int64_t contentLength = -1;  // -1 when the response has no Content-Length
    std::string contentType;     // empty when absent
    std::string expires;         // the Expires header, as sent; empty when absent
    std::string lastModified;    // the Last-Modified header, as sent; empty when absent
};

// Seconds since 1970 (UTC) of an HTTP date ("Thu, 01 Jan 2099 00:00:00 GMT"); -1 when it is no
// date.
int64_t ParseHttpDate(const std::string& text);

enum class HttpEnd {
    Complete,  // the whole body arrived
    NotSent,   // no response: bad URL, refused or timed-out connection, forbidden redirect
    Stopped,   // a callback returned false
    Aborted,   // the abort flag was set
    Broken,    // the response started but the body did not finish (timeout, reset, ...)
};

struct HttpOutcome {
    HttpEnd end = HttpEnd::NotSent;
    bool haveHead = false;
    HttpHead head;
    int errorCode = 0;  // the libcurl code of a failure, 0 otherwise
    std::string errorText;
};

class HttpClient {
  public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Called once per request with the final response's head, before any body byte (for an
    // empty body: when the request ends). Returning false skips the body (HttpEnd::Stopped).
    using HeadFn = std::function<bool(const HttpHead&)>;
    // Called for each piece of the body; returning false stops the request (HttpEnd::Stopped).
    using BodyFn = std::function<bool(const char* data, size_t size)>;

    // Runs one GET to its end. abortFlag (may be null) is watched while the request runs.
    HttpOutcome Get(const HttpRequest& request, const std::atomic<int32_t>* abortFlag,
                    const HeadFn& onHead, const BodyFn& onBody);

    // The URL as sent: blanks, control characters and bytes above 0x7F percent-encoded.
    static std::string EncodeRequestUrl(const std::string& url);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
