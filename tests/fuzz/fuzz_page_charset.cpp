// A page's declared charset and its decoding: the first byte picks the Content-Type text's
// length, the rest is the page. Whatever the bytes, the result is valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/page_charset.h"
#include "common/utf8_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t typeLength = std::min<size_t>(data[0], size - 1);
    const std::string contentType(reinterpret_cast<const char*>(data + 1), typeLength);
    const std::string page(reinterpret_cast<const char*>(data + 1 + typeLength),
                           size - 1 - typeLength);
    const std::string text = DecodePage(page, PageCharsetOf(contentType, page, PageCharset::Utf8));
    if (DecodeUtf8(text) != text) std::abort();
    return 0;
}
