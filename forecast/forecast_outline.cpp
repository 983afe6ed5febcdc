/*
 * Makes one left-to-right pass over the forecast text with a Scanner that keeps a position and a
 * stack of open elements. It records an ElementSpan for each element at depths 1 to 3 and checks
 * deeper ones without recording them. Any departure from the writers' form makes Run fail, and
 * ScanForecastOutline then returns nullopt. Parent links are indexes into the same vector in
 * document order, which lets FindChildSpan search forward from a parent and stop at that parent's
 * end.
 */
#include "forecast/forecast_outline.h"

#include <array>

#include "forecast/xml_shape_check.h"

namespace {

// Deeper elements (dates and periods) get span -1 on the stack, so their ends are never stored.
constexpr int kRecordedDepth = 3;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Byte classes, looked up per byte: the scan runs over megabytes.
enum : unsigned char { kNameStart = 1, kNameChar = 2, kBadInValue = 4 };

// Built at compile time. Bytes 0x80 and above count as name characters, so non-ASCII letters of
// the declared encoding are accepted.
constexpr std::array<unsigned char, 256> kClasses = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool start =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        const bool inner = start || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
        table[c] = (start ? kNameStart : 0) | (inner ? kNameChar : 0);
    }
    // A value holding these could read differently to the parser (markup, entities, the end
    // of the parser's text).
    for (unsigned char c : {'<', '>', '&', '\0', '"'}) table[c] |= kBadInValue;
    return table;
}();

bool Is(unsigned char c, unsigned char cls) {
    return (kClasses[c] & cls) != 0;
}

class Scanner {
  public:
    explicit Scanner(std::string_view text) : t_(text), n_(text.size()) {}

    bool Run(std::vector<ElementSpan>* spans) {
        SkipSpace();
        if (!Declaration()) return false;
        bool rootDone = false;
        struct Open {
            std::string_view name;
            int span;
        };
        std::vector<Open> stack;
        while (true) {
            SkipSpace();
            if (p_ >= n_) break;
            // Text content, comments, CDATA or a lone "<" at the end all fail here, because only
            // tags may follow white space.
            if (t_[p_] != '<' || p_ + 1 >= n_) return false;
            if (t_[p_ + 1] == '/') {
                if (stack.empty()) return false;
                const size_t closeAt = p_;
                p_ += 2;
                const std::string_view name = Name();
                // An end tag must name the innermost open element exactly.
                if (name != stack.back().name || !Expect('>')) return false;
                if (stack.back().span >= 0) {
                    (*spans)[stack.back().span].end = p_;
                    (*spans)[stack.back().span].closeAt = closeAt;
                }
                stack.pop_back();
                // Closing the root sets rootDone; any later start tag then fails below, which
                // rejects a second root.
                rootDone = stack.empty();
                continue;
            }
            if (rootDone || static_cast<int>(stack.size()) >= kMaxForecastDepth) return false;
            // Counts every element, recorded or not, so deep nesting still runs into the node
            // limit.
            if (++elements_ > kMaxForecastNodes) return false;
            const size_t start = p_;
            ++p_;
            const std::string_view name = Name();
            if (name.empty()) return false;
            bool selfClosed = false;
            size_t slashAt = 0;
            if (!Attributes(&selfClosed, &slashAt)) return false;
            const int depth = static_cast<int>(stack.size()) + 1;
            int span = -1;
            if (depth <= kRecordedDepth) {
                ElementSpan s;
                s.parent = stack.empty() ? -1 : stack.back().span;
                s.depth = depth;
                s.name = name;
                s.start = start;
                s.selfClosed = selfClosed;
                // For a self-closed element, closeAt is the "/" and end is final; for other
                // elements both are overwritten when the end tag is read.
                s.closeAt = slashAt;
                s.end = p_;
                spans->push_back(s);
                span = static_cast<int>(spans->size()) - 1;
            }
            if (selfClosed)
                rootDone = stack.empty();
            else
                stack.push_back({name, span});
        }
        // Fails when the root is unclosed or when nothing follows the declaration.
        return rootDone && stack.empty();
    }

  private:
    void SkipSpace() {
        while (p_ < n_ && IsSpace(t_[p_])) ++p_;
    }

    bool Expect(char c) {
        if (p_ >= n_ || t_[p_] != c) return false;
        ++p_;
        return true;
    }

    bool ExpectText(std::string_view s) {
        // substr clamps at the end of the text, so a shorter remainder simply compares unequal.
        if (t_.substr(p_, s.size()) != s) return false;
        p_ += s.size();
        return true;
    }

    // The declaration exactly as the initial content or the XML printer writes it.
    bool Declaration() {
        if (!ExpectText("<?xml version=\"1.0\" encoding=\"Windows-1251\"")) return false;
        // Accepts at most one space before "?>".
        if (p_ < n_ && t_[p_] == ' ') ++p_;
        return ExpectText("?>");
    }

    std::string_view Name() {
        const size_t begin = p_;
        // An empty view tells callers that no name is here.
        if (p_ >= n_ || !Is(static_cast<unsigned char>(t_[p_]), kNameStart)) return {};
        ++p_;
        while (p_ < n_ && Is(static_cast<unsigned char>(t_[p_]), kNameChar)) ++p_;
        return t_.substr(begin, p_ - begin);
    }

    // Attributes up to ">" or "/>"; every attribute follows white space.
    bool Attributes(bool* selfClosed, size_t* slashAt) {
        // Allows at most 24 attributes; duplicates are found by a linear check of those seen.
        std::string_view seen[24];
        int count = 0;
        while (true) {
            const size_t before = p_;
            SkipSpace();
            if (p_ >= n_) return false;
            if (t_[p_] == '>') {
                ++p_;
                return true;
            }
            if (t_[p_] == '/') {
                *slashAt = p_;
                *selfClosed = true;
                ++p_;
                return Expect('>');
            }
            // An attribute glued to the previous value, as in b="1"c="2", fails because no white
            // space was skipped.
            if (p_ == before) return false;
            const std::string_view name = Name();
            if (name.empty() || !Expect('=') || !Expect('"')) return false;
            // The value runs to the next quote; a byte that could read differently ends it early.
            size_t k = p_;
            while (k < n_ && !Is(static_cast<unsigned char>(t_[k]), kBadInValue)) ++k;
            // The value must end at a quote; "a&b" stops at "&" and fails.
            if (k >= n_ || t_[k] != '"') return false;
            p_ = k + 1;
            if (count == static_cast<int>(std::size(seen))) return false;
            for (int i = 0; i < count; ++i)
                if (seen[i] == name) return false;
            seen[count++] = name;
        }
    }

    std::string_view t_;
    size_t n_;
    size_t p_ = 0;
    size_t elements_ = 0;
};

}  // namespace

std::optional<std::vector<ElementSpan>> ScanForecastOutline(std::string_view text) {
    std::vector<ElementSpan> spans;
    if (!Scanner(text).Run(&spans) || spans.empty()) return std::nullopt;
    return spans;
}

int FindChildSpan(const std::vector<ElementSpan>& spans, int parentIndex, std::string_view name) {
    // -1 means the root, which is always span 0 whatever the name.
    if (parentIndex < 0) return spans.empty() ? -1 : 0;
    for (size_t i = static_cast<size_t>(parentIndex) + 1; i < spans.size(); ++i) {
        // A parent's descendants lie between its start and end, so the search stops at the first
        // span that starts beyond it.
        if (spans[i].start >= spans[parentIndex].end) break;
        if (spans[i].parent == parentIndex && spans[i].name == name) return static_cast<int>(i);
    }
    return -1;
}
