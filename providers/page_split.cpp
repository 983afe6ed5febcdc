/*
 * Cuts a transfer's text into count views, either at the page offsets the transfer recorded or,
 * when there is not one offset per page, before each marker found. The views point into text, so
 * they are only valid while the caller's text is.
 */
#include "providers/page_split.h"

#include <algorithm>

std::vector<std::string_view> SplitPages(std::string_view text,
                                         const std::vector<size_t>& pageStarts, size_t count,
                                         std::string_view marker) {
    std::vector<std::string_view> pages(count);
    if (count == 0 || text.empty()) return pages;
    if (pageStarts.size() == count) {
        for (size_t k = 0; k < count; ++k) {
            // Offsets are clamped to the text and an end never falls below its start, so
            // out-of-range or out-of-order offsets give empty pages instead of a bad substr.
            // Example: starts {0, 50} over 30 bytes give [0,30) and an empty [30,30).
            const size_t start = std::min(pageStarts[k], text.size());
            const size_t end = std::max(
                start, k + 1 < count ? std::min(pageStarts[k + 1], text.size()) : text.size());
            pages[k] = text.substr(start, end - start);
        }
        return pages;
    }
    // Page k starts at the (k+1)-th marker; the first page also holds whatever precedes it.
    std::vector<size_t> starts{0};
    size_t at = text.find(marker);
    // The first marker is not a cut, since page 0 starts at 0 anyway; each later one is, until
    // count starts exist. An empty marker stops the loop and leaves the whole text as page 0.
    // Example: "x<p>a<p>b" with count 3 gives "x<p>a", "<p>b" and "".
    while (at != std::string_view::npos && starts.size() < count && !marker.empty()) {
        at = text.find(marker, at + 1);
        if (at != std::string_view::npos) starts.push_back(at);
    }
    for (size_t k = 0; k < starts.size(); ++k) {
        const size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
        pages[k] = text.substr(starts[k], end - starts[k]);
    }
    return pages;
}
