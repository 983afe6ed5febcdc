#pragma once
// A pass over XML text before it reaches the parser. TinyXML parses nested elements by
// recursion without a limit, so a deeply nested file would overflow the stack; text that this
// check refuses is never parsed.
#include <cstddef>
#include <string_view>

// Files above this size are refused (a year of daily refreshes for 20 cities is about 7 MB).
inline constexpr size_t kMaxForecastFileSize = 64u << 20;
// The forecast file nests five levels; the margin leaves room for harmless extras.
inline constexpr int kMaxForecastDepth = 16;

// True when the text holds no NUL byte and its elements nest at most maxDepth deep. The count
// never falls below the parser's own: quoted attribute values holding "<" or ">" are refused,
// so nothing that the parser reads as markup can hide inside a skipped region.
bool XmlShapeIsSafe(std::string_view text, int maxDepth = kMaxForecastDepth);
