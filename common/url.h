#pragma once
// URL helpers shared by the transfers, the providers and the error report.
#include <string>

// Splits "http://host:port/a/b?q" at its first three '/' (which are dropped): the part between
// the second and third is the host ("host:port"), everything after the third is the path
// ("a/b?q", no leading '/'). Both outputs are cleared first.
void SplitUrl(const std::string& url, std::string* host, std::string* path);
// Percent-encodes every byte of the UTF-8 text except ASCII letters, digits and ! ' ( ) ~, with
// lower-case hex digits ("—" becomes "%e2%80%94").
std::string UrlEncode(const std::string& text);
// A name as one path segment: everything but RFC 3986's unreserved characters (letters, digits,
// - . _ ~) is percent-encoded with upper-case hex digits, so blanks, "#", "?" or "%" in a name
// cannot change the request.
std::string EncodePathSegment(const std::string& text);
