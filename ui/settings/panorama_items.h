#pragma once
// The items of the panorama combo: the six built-in pictures, the user's own picture when one
// is set, then "Browse..." and, when the gallery can be opened, "Browse on WWW...".
#include <string>
#include <vector>

struct PanoramaItems {
    std::vector<std::string> texts;
    int selected = 0;
    int browseItem = -1;     // "Browse..."
    int browseWebItem = -1;  // "Browse on WWW...", -1 when not offered
};

// The file name shown for a picture path: the text after its last "\" or "/".
std::string PanoramaFileName(const std::string& path);

// panoramaItem and panoramaFile as in SettingsState.
PanoramaItems MakePanoramaItems(int panoramaItem, const std::string& panoramaFile,
                                bool offerGallery);
