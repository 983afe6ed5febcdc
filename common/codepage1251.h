#pragma once
// Windows code page 1251 (Cyrillic), the encoding of Russian weather pages and of the city
// names in the forecast file. Table-driven both ways.
#include <string>

// Decodes code page 1251 bytes into UTF-8. The one unassigned byte (0x98) becomes U+FFFD.
std::string Cp1251ToUtf8(const std::string& bytes);
// Encodes UTF-8 text into code page 1251. Characters the code page lacks (and invalid UTF-8)
// become "?"; *lossless (when given) tells whether that happened.
std::string Utf8ToCp1251(const std::string& text, bool* lossless = nullptr);
