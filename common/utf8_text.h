#pragma once
// UTF-8 helpers for text that arrives from outside (web pages) or leaves as UTF-16 (the log).
#include <cstdint>
#include <string>

// Appends the UTF-8 form of one code point (invalid ones become U+FFFD).
void AppendUtf8(std::string& out, uint32_t codePoint);
// Decodes bytes as UTF-8, replacing every invalid or truncated sequence by U+FFFD, so the result
// is always valid UTF-8.
std::string DecodeUtf8(const std::string& bytes);
// UTF-8 to UTF-16 code units (invalid sequences become U+FFFD).
std::u16string Utf8ToUtf16(const std::string& text);
// Reads the next code point of valid or invalid UTF-8 at *pos, advancing it; invalid or
// truncated sequences yield U+FFFD and advance by one byte.
uint32_t NextCodePoint(const std::string& text, size_t* pos);
