/*
 * Lists language names from the files in the language folder's Languages subfolder and sorts them.
 * The iterator reports through an error code, so a missing folder yields an empty list.
 */
#include "ui/settings/language_choices.h"

#include <algorithm>
#include <filesystem>

#include "skin/language.h"

std::vector<std::string> ListLanguages(const std::string& dataFolder) {
    const std::string folder = LanguageFolder(dataFolder);
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "Languages", ec)) {
        const std::string file = entry.path().filename().string();
        // The match is case-sensitive. E.g. langGerman.txt gives German: four characters come off
        // the front and four off the end.
        if (file.size() > 7 && file.rfind("lang", 0) == 0 &&
            file.compare(file.size() - 4, 4, ".txt") == 0)
            names.push_back(file.substr(4, file.size() - 8));
    }
    std::sort(names.begin(), names.end());
    return names;
}
