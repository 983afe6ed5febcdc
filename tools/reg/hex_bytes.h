#pragma once
// Binary values as the registry tool reads and prints them: two hexadecimal digits per byte.
#include <string>
#include <string_view>

// Lower-case hexadecimal digits of the bytes, two per byte.
std::string HexText(const std::string& bytes);
// The bytes of pairs of hexadecimal digits, optionally separated by " ", "," or ":" between
// pairs ("ea070c00", "ea 07 0c 00", "EA:07:0C:00"). False for anything else: a lone digit, a
// separator inside a pair, a sign, a "0x" or any other character.
bool ParseHexBytes(std::string_view text, std::string* bytes);
