/*
 * Parses the plain-text item list into GalleryItem records and checks each name before it is used
 * as a file name. ParseGalleryList cleans each line, splits it at the first tab and uses
 * IsPlainFileName as its filter.
 */
#include "common/gallery_list.h"

namespace {

bool IsControl(char c) {
    // The cast matters: with a signed char, UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

bool IsBlank(const std::string& line) {
    for (const char c : line)
        if (c != ' ' && c != '\t') return false;
    return true;
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > kGalleryMaxNameBytes || name.front() == '.') return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || IsControl(c)) return false;
    return true;
}

std::string SkinNameOf(const std::string& file) {
    return file.substr(0, file.find('.'));
}

std::vector<GalleryItem> ParseGalleryList(const std::string& text) {
    std::vector<GalleryItem> items;
    size_t start = 0;
    // Only accepted items count toward kGalleryMaxItems, so skipped lines do not use up the limit.
    // A final newline leaves start at text.size(), which ends the loop without an empty item.
    while (start < text.size() && items.size() < kGalleryMaxItems) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsBlank(line)) continue;
        const size_t tab = line.find('\t');
        GalleryItem item;
        // With no tab, substr(0, npos) takes the whole line.
        item.file = line.substr(0, tab);
        if (!IsPlainFileName(item.file)) continue;
        if (tab != std::string::npos) {
            // A tab is a control character too: "Aqua.zip\tBlue\tskin" gives file "Aqua.zip" and
            // description "Blueskin".
            for (size_t i = tab + 1; i < line.size(); ++i)
                if (!IsControl(line[i])) item.description += line[i];
        }
        items.push_back(std::move(item));
    }
    return items;
}
