#pragma once
// A pass over XML text before it reaches the parser. TinyXML parses nested elements by
// recursion without a limit, looks up each new attribute among the element's earlier ones, and
// builds every node in memory; text that this check refuses is never parsed.
#include <cstddef>
#include <string_view>

// Files above this size are refused (a year of daily refreshes for 20 cities is about 7 MB).
inline constexpr size_t kMaxForecastFileSize = 64u << 20;
// The forecast file nests five levels; the margin leaves room for harmless extras.
inline constexpr int kMaxForecastDepth = 16;
// A period element has thirteen attributes; more than this makes the parse slow (each
// attribute is checked against all earlier ones).
inline constexpr int kMaxForecastAttributes = 64;
// Elements and other markup of a file (a file of the largest size the writers keep holds about
// 100 000 elements); each costs the parser a few hundred bytes.
inline constexpr size_t kMaxForecastNodes = 1u << 20;

// True when the text holds no NUL byte, its elements nest at most maxDepth deep, no element
// has more than kMaxForecastAttributes attributes and it holds at most kMaxForecastNodes
// elements, comments and declarations. The counts never fall below the parser's own: the check
// takes the same bytes as names as the parser (every byte from 0x7F up is a letter to it), and
// it refuses what the parser could read differently from it: quoted attribute values holding
// "<" or ">", and character references other than "&#" digits ";" or "&#x" hex digits ";"
// (the parser reads one up to the next ";", whatever lies between).
bool XmlShapeIsSafe(std::string_view text, int maxDepth = kMaxForecastDepth);
