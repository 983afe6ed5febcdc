#pragma once
// The character set a web page is written in: what its Content-Type header names, else what its
// own head declares in a meta tag, else the caller's default. Pages are decoded to UTF-8.
#include <string>
#include <string_view>

enum class PageCharset { Utf8, Cp1251, Windows1252 };

// The charset of a page: the "charset=" of its Content-Type, else the one its meta tag names,
// else fallback. Names this system cannot decode count as not named. ISO-8859-1 and US-ASCII
// pages are read as Windows-1252, as browsers do.
PageCharset PageCharsetOf(std::string_view contentType, std::string_view page,
                          PageCharset fallback);
// The bytes of a page in the given charset as UTF-8; invalid UTF-8 becomes U+FFFD.
std::string DecodePage(const std::string& bytes, PageCharset charset);
