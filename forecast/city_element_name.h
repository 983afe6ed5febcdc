#pragma once
// Element names of the forecast file: the city's key name made into a code page 1251 element
// name, and the check that a provider name can stand as an element name.
//
// Space, "(", ")", "," and "'" become "_", "0", "9", "1" and "2"; every other character that
// code page 1251 holds as a letter, an ASCII digit, "-" or "." is kept. Everything else, and
// each character whose plain form would be ambiguous or not a valid start of a name ("_", the
// digits 0, 1, 2 and 9, a leading digit, "-" or "."), is written as "_x" + at least four
// upper-case hex digits of its code point + "_". A space right before an "x" is escaped too, so
// "_x" always opens an escape. Distinct key names therefore never share an element, and no key
// name can make the file unreadable.
#include <optional>
#include <string>

// The element name of a city key name (UTF-8); empty for an empty key name.
std::string EncodeCityElementName(const std::string& keyName);
// The key name (UTF-8) an element name stands for; nullopt for a name the encoder never makes.
std::optional<std::string> DecodeCityElementName(const std::string& elementName);
// True when the provider name (UTF-8) is a non-empty name the forecast file can hold as an
// element: ASCII letters, digits, "_", "-", "." or non-ASCII bytes, not starting with a digit,
// "-" or ".".
bool IsValidProviderElementName(const std::string& providerName);
