#pragma once
// The pages of a text transfer, each read within its own bounds so that a page lacking a marker
// never takes a value from the page after it.
#include <string_view>
#include <vector>

// count pages of text. With one pageStarts entry per page (as the transfer records them) the
// pages are exactly those; otherwise text is cut before each occurrence of marker (what comes
// before the first belongs to the first page). Pages that are not there are empty.
std::vector<std::string_view> SplitPages(std::string_view text,
                                         const std::vector<size_t>& pageStarts, size_t count,
                                         std::string_view marker);
