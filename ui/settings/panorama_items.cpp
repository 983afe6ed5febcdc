/*
 * Builds the panorama combo's texts, together with the indices of its selected, browse and
 * web-browse items, from the setting's item number and file.
 */
#include "ui/settings/panorama_items.h"

#include "skin/language.h"

std::string PanoramaFileName(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    // A path with neither separator is already a file name.
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

PanoramaItems MakePanoramaItems(int panoramaItem, const std::string& panoramaFile,
                                bool offerGallery) {
    static const char* const kDefaults[6] = {"Panorama \u21161", "Panorama \u21162",
                                             "Panorama \u21163", "Panorama \u21164",
                                             "Panorama \u21165", "Panorama \u21166"};
    PanoramaItems items;
    for (int i = 0; i < 6; ++i)
        items.texts.push_back(GetString("menuPanorama" + std::to_string(i + 1), kDefaults[i]));
    items.selected = panoramaItem;
    // Any item outside 0..5 stands for the user's own picture. Its file name becomes a seventh
    // entry, which is selected: e.g. -1 with C:\pics\sea.jpg shows sea.jpg at index 6.
    if (panoramaItem < 0 || panoramaItem > 5) {
        items.texts.push_back(PanoramaFileName(panoramaFile));
        items.selected = 6;
    }
    // The browse indices follow the list's length, so "Browse..." is 6 without an own picture and
    // 7 with one. The web item comes right after it, and only when offered.
    items.browseItem = static_cast<int>(items.texts.size());
    items.texts.push_back(GetString("menuBrowse", "Browse..."));
    if (offerGallery) {
        items.browseWebItem = static_cast<int>(items.texts.size());
        items.texts.push_back(GetString("menuBrowseWWW", "Browse on WWW..."));
    }
    return items;
}
