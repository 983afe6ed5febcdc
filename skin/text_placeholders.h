#pragma once
// Placeholders in language texts, replaced by the code that shows a text (not by the lookup).
#include <cstdint>
#include <string>

// The product name as the placeholder shows it.
inline constexpr const char* kProductName = "Nimbrelle";
inline constexpr const char* kProductNameCaps = "NIMBRELLE";

// "You must restart %PRODUCT_NAME% for ..." -> "You must restart NIMBRELLE for ...": whatever
// lies between two "%" is dropped and the closing "%" inserts the name in capitals. A "%" that
// is never closed is kept with the text after it, so a translation's stray "%" loses nothing.
std::string ReplaceProductName(const std::string& text);

// "Weather was updated % minute(s) ago" -> "... 5 minute(s) ago": every "%" becomes the number.
std::string ReplaceNumber(const std::string& text, int64_t number);
