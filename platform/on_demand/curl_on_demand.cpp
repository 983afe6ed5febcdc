// libcurl for the program, loaded at its first use. The program runs for days without a
// transfer, while libcurl and the TLS, Kerberos and LDAP libraries behind it would occupy
// megabytes of memory from the start. These definitions take the place of libcurl's own when
// the program is linked, so the library is not among the program's dependencies; each forwards
// to the function of the same name in the library, loaded once with dlopen. Without the
// library every call fails the way libcurl reports a failure.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>

#include "library_on_demand.h"

namespace {

using on_demand::Resolve;

struct CurlLibrary {
    CURLcode (*globalInit)(long);
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyPerform)(CURL*);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    void (*easyReset)(CURL*);
    void (*easyCleanup)(CURL*);
    const char* (*easyStrerror)(CURLcode);
    time_t (*getdate)(const char*, const time_t*);
    CURLM* (*multiInit)();
    CURLMcode (*multiAddHandle)(CURLM*, CURL*);
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*);
    CURLMcode (*multiPerform)(CURLM*, int*);
    CURLMcode (*multiPoll)(CURLM*, curl_waitfd*, unsigned int, int, int*);
    CURLMsg* (*multiInfoRead)(CURLM*, int*);
    CURLMcode (*multiCleanup)(CURLM*);
    curl_slist* (*slistAppend)(curl_slist*, const char*);
    void (*slistFreeAll)(curl_slist*);
    bool loaded;
};

CurlLibrary Load() {
    CurlLibrary c{};
    void* h = on_demand::Open("libcurl.so.4");
    if (h == nullptr) return c;
    c.loaded = on_demand::Complete(
        "libcurl.so.4",
        Resolve(h, "curl_global_init", c.globalInit) && Resolve(h, "curl_easy_init", c.easyInit) &&
            Resolve(h, "curl_easy_setopt", c.easySetopt) &&
            Resolve(h, "curl_easy_perform", c.easyPerform) &&
            Resolve(h, "curl_easy_getinfo", c.easyGetinfo) &&
            Resolve(h, "curl_easy_reset", c.easyReset) &&
            Resolve(h, "curl_easy_cleanup", c.easyCleanup) &&
            Resolve(h, "curl_easy_strerror", c.easyStrerror) &&
            Resolve(h, "curl_getdate", c.getdate) && Resolve(h, "curl_multi_init", c.multiInit) &&
            Resolve(h, "curl_multi_add_handle", c.multiAddHandle) &&
            Resolve(h, "curl_multi_remove_handle", c.multiRemoveHandle) &&
            Resolve(h, "curl_multi_perform", c.multiPerform) &&
            Resolve(h, "curl_multi_poll", c.multiPoll) &&
            Resolve(h, "curl_multi_info_read", c.multiInfoRead) &&
            Resolve(h, "curl_multi_cleanup", c.multiCleanup) &&
            Resolve(h, "curl_slist_append", c.slistAppend) &&
            Resolve(h, "curl_slist_free_all", c.slistFreeAll));
    return c;
}

// Loaded at the first call, from whichever thread makes it.
const CurlLibrary& Curl() {
    static const CurlLibrary library = Load();
    return library;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    return Curl().loaded ? Curl().globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    return Curl().loaded ? Curl().easyInit() : nullptr;
}

// The value's type follows from the option's number range, as in libcurl itself.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    if (!Curl().loaded) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = Curl().easySetopt(curl, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = Curl().easySetopt(curl, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = Curl().easySetopt(curl, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = Curl().easySetopt(curl, option, va_arg(args, curl_off_t));
    else
        result = Curl().easySetopt(curl, option, va_arg(args, void*));
    va_end(args);
    return result;
}

CURLcode curl_easy_perform(CURL* curl) {
    return Curl().loaded ? Curl().easyPerform(curl) : CURLE_FAILED_INIT;
}

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    if (!Curl().loaded) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);
    va_end(args);
    return Curl().easyGetinfo(curl, info, out);
}

void curl_easy_reset(CURL* curl) {
    if (Curl().loaded) Curl().easyReset(curl);
}

void curl_easy_cleanup(CURL* curl) {
    if (Curl().loaded) Curl().easyCleanup(curl);
}

const char* curl_easy_strerror(CURLcode code) {
    return Curl().loaded ? Curl().easyStrerror(code) : "libcurl is not available";
}

time_t curl_getdate(const char* text, const time_t* unused) {
    return Curl().loaded ? Curl().getdate(text, unused) : -1;
}

CURLM* curl_multi_init() {
    return Curl().loaded ? Curl().multiInit() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
    return Curl().loaded ? Curl().multiAddHandle(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
    return Curl().loaded ? Curl().multiRemoveHandle(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    return Curl().loaded ? Curl().multiPerform(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int count, int timeoutMs,
                          int* ready) {
    return Curl().loaded ? Curl().multiPoll(multi, extra, count, timeoutMs, ready)
                         : CURLM_INTERNAL_ERROR;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    return Curl().loaded ? Curl().multiInfoRead(multi, left) : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    return Curl().loaded ? Curl().multiCleanup(multi) : CURLM_INTERNAL_ERROR;
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    return Curl().loaded ? Curl().slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (Curl().loaded) Curl().slistFreeAll(list);
}

}  // extern "C"
