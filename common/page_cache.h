#pragma once
// A service's answer kept on disk between refreshes: the body in one file and, beside it in
// "<file>.meta", the answer's Expires and Last-Modified headers. Written atomically, so another
// process never reads half an answer.
#include <cstdint>
#include <optional>
#include <string>

struct CachedPage {
    std::string body;
    std::string expires;       // as the service sent it; empty when it sent none
    std::string lastModified;  // likewise
};

// The cached answer at path, or nothing when there is none or it cannot be read.
std::optional<CachedPage> ReadCachedPage(const std::string& path);
// Stores (replaces) the answer at path; false when it could not be written.
bool StoreCachedPage(const std::string& path, const CachedPage& page);
// True when a copy whose Expires is text may still be used at nowUtc (seconds since 1970): the
// date lies in the future. No date, or one that cannot be read, is stale.
bool CachedPageFresh(const std::string& expires, int64_t nowUtc);
