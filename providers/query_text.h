#pragma once
// Text that a provider puts into a request address.
#include <string>

// The query as it may stand in an address: blanks, control characters, bytes beyond ASCII and
// the characters that end or alter a query value ('#', '&', '%', '+') are percent-encoded,
// everything else stays as typed.
std::string EncodeQueryText(const std::string& query);
// The transfer takes its pages as one text split before every "http"; an "http" inside a path
// or query would split a page in two, so its "h" is written as an escape.
std::string GuardUrlListSplit(std::string text);
