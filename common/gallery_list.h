#pragma once
// The list of items the maker's content server offers for the gallery: one item a line, for
// skins optionally followed by a tab and a description. The names become file names on this
// computer and parts of URLs, so only plain file names are taken.
#include <cstddef>
#include <string>
#include <vector>

inline constexpr size_t kGalleryMaxItems = 200;
inline constexpr size_t kGalleryMaxNameBytes = 255;
// The list request's own size cap.
inline constexpr size_t kGalleryListCap = 256 * 1024;

struct GalleryItem {
    std::string file;         // "Aqua.zip", "Harbour.jpg"
    std::string description;  // the text after the tab, control characters removed
};

// The items of a list in order: CR removed at line ends, blank lines and lines whose name is
// not a plain file name skipped, at most kGalleryMaxItems.
std::vector<GalleryItem> ParseGalleryList(const std::string& text);

// A name that stays inside its folder: not empty, at most kGalleryMaxNameBytes, no "/" or "\",
// no leading "." (so neither "." nor ".."), no control characters.
bool IsPlainFileName(const std::string& name);

// A skin package's skin name: its file name up to the first "." ("Aqua.zip" -> "Aqua").
std::string SkinNameOf(const std::string& file);
