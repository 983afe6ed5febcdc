// The gallery's item list from the content server. Every item taken must be a plain file name
// within the caps: the names become file names and URL parts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/gallery_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<GalleryItem> items = ParseGalleryList(text);
    if (items.size() > kGalleryMaxItems) std::abort();
    for (const GalleryItem& item : items) {
        if (!IsPlainFileName(item.file) || item.file.find('\t') != std::string::npos) std::abort();
        for (const char c : item.description)
            if (static_cast<unsigned char>(c) < 0x20) std::abort();
        if (SkinNameOf(item.file).empty()) std::abort();
    }
    return 0;
}
