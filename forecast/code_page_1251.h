#pragma once
// Code page 1251 (Windows Cyrillic) and the UTF-8 steps around it. City element names of the
// forecast file are stored in this code page.
#include <string>
#include <string_view>
#include <vector>

// The Unicode code point of a code page 1251 byte; 0x98, the one unassigned byte, gives U+FFFD.
char32_t Cp1251ToCodePoint(unsigned char byte);
// The code page 1251 byte of a code point; false when the code page cannot hold it.
bool CodePointToCp1251(char32_t codePoint, unsigned char* byte);

// Decodes UTF-8. A byte that does not start a well-formed sequence becomes U+DC00 + byte, a
// value that well-formed text never holds, so that every input keeps a distinct result.
std::vector<char32_t> DecodeUtf8(std::string_view text);
// Appends the UTF-8 form of a code point; U+DC80..U+DCFF give back the raw byte they stand for.
void AppendUtf8(std::string& out, char32_t codePoint);
