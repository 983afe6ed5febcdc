#pragma once
// A fast, strict reading of the forecast file's outline: where the root, the provider elements
// and the city elements begin and end, without building the whole document. A file of a year
// of refreshes for many cities is several megabytes, and parsing all of it to merge or read
// one city would take far longer than the city itself.
//
// The scan accepts only the form the writers produce: the declaration, elements with
// double-quoted attributes free of "<", ">" and "&", no duplicate attributes, nothing but white
// space between elements, one root element, matching end tags, nesting within
// kMaxForecastDepth, at most kMaxForecastNodes elements. Everything it accepts the XML parser
// accepts with the same tree; for any other text it answers nothing and callers parse the whole
// file instead.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

struct ElementSpan {
    int parent = -1;  // index of the parent span; -1 for the root
    int depth = 1;    // 1 = root, 2 = provider, 3 = city
    std::string_view name;
    size_t start = 0;    // the "<" of the start tag
    size_t end = 0;      // just past the element's last ">"
    size_t closeAt = 0;  // the "</" of the end tag, or the "/" of "/>" when self-closed
    bool selfClosed = false;
};

// The spans of the elements at depths 1..3, in document order; nullopt when the text is not in
// the writers' form.
std::optional<std::vector<ElementSpan>> ScanForecastOutline(std::string_view text);

// The first child span of parentIndex (-1: the root) with exactly that name, or -1.
int FindChildSpan(const std::vector<ElementSpan>& spans, int parentIndex, std::string_view name);
