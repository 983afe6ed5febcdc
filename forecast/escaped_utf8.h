#pragma once
// UTF-8 decoding that keeps every input distinct: a byte that does not start a well-formed
// sequence becomes U+DC00 + byte (a value well-formed text never holds) and is written back as
// that raw byte, so city names with broken UTF-8 still map to their own element and back.
#include <string>
#include <string_view>
#include <vector>

std::vector<char32_t> DecodeUtf8Escaped(std::string_view text);
// Appends the UTF-8 form of a code point; U+DC80..U+DCFF give back the raw byte they stand for.
void AppendUtf8Escaped(std::string& out, char32_t codePoint);
