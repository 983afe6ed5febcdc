#pragma once
// The marker search every service parser is built from. Positions are byte offsets into the
// page text; std::string::npos is a position that no longer finds anything.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Finds start from position; when found moves position past it and finds end from there; when
// that is found too, position becomes the offset of end and the text between is returned.
// Otherwise returns "" and leaves position unchanged or just after start.
std::string TextBetween(std::string_view text, std::string_view start, std::string_view end,
                        size_t& position);

// TextBetween that tells an empty text between found markers (an empty string) from markers
// that were not found (no value).
std::optional<std::string> FoundBetween(std::string_view text, std::string_view start,
                                        std::string_view end, size_t& position);

// Moves position to the next occurrence of marker (npos when there is none, which makes every
// later search from it fail).
void MoveTo(std::string_view text, std::string_view marker, size_t& position);
// Moves position just past the next occurrence of marker (npos when there is none).
void MovePast(std::string_view text, std::string_view marker, size_t& position);

// The leading decimal integer of a text, like atoi: blanks, an optional sign, digits. 0 when
// there is none; saturates instead of overflowing.
int LeadingInteger(std::string_view text);

// Sets field to the leading integer of text, unless text is empty (the value was not found).
void SetNumberIfGiven(std::string_view text, int32_t& field);
