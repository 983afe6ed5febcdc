#pragma once
// Windows code page 1251 (Cyrillic), the encoding of Russian weather pages and of the city
// names in the forecast file. Table-driven both ways.
#include <string>

// The code point of one code page 1251 byte; 0x98, the one unassigned byte, gives U+FFFD.
char32_t Cp1251ToCodePoint(unsigned char byte);
// The code page 1251 byte of a code point; false when the code page cannot hold it.
bool CodePointToCp1251(char32_t codePoint, unsigned char* byte);

// Decodes code page 1251 bytes into UTF-8. The one unassigned byte (0x98) becomes U+FFFD.
std::string Cp1251ToUtf8(const std::string& bytes);
// Encodes UTF-8 text into code page 1251. Characters the code page lacks (and invalid UTF-8)
// become "?"; *lossless (when given) tells whether that happened.
std::string Utf8ToCp1251(const std::string& text, bool* lossless = nullptr);
