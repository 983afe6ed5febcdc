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
