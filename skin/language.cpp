/*
 * Keeps one table for the whole process and fills it. The "Language" setting, or the locale's
 * language name stored as that setting, picks lang<name>.txt under the folder that LanguageFolder
 * chooses. GetString then reads that same table.
 */
#include "skin/language.h"

#include "common/folders.h"
#include "common/registry.h"
#include "platform/core/install_layout.h"
#include "platform/core/locale_facts.h"

namespace {

LanguageTable& ProcessTable() {
    // A function-local static, so it is built on first use and lookups before any load find it
    // empty.
    static LanguageTable table;
    return table;
}

// The setting names a file inside Languages/; a name that could reach elsewhere is refused.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

void LoadLanguage() {
    LoadLanguage(platform::ProgramLayout().dataFolder);
}

void LoadLanguage(const std::string& dataFolder) {
    LanguageTable& table = ProcessTable();
    table.Clear();

    std::string language;
    if (!RegReadString(HKEY_CURRENT_USER, kProductKey, "Language", &language)) {
        language = platform::LocaleLanguageName();
        // An empty locale name is not stored, so the next load asks the locale again, and this
        // time the empty name is refused below.
        if (!language.empty()) RegWriteString(HKEY_CURRENT_USER, kProductKey, "Language", language);
    }
    if (!IsPlainName(language)) return;

    table.LoadFromFile(LanguageFolder(dataFolder) + "Languages/lang" + language + ".txt");
}

std::string LanguageFolder(const std::string& dataFolder) {
    std::string folder;
    if (RegReadString(HKEY_CURRENT_USER, kProductKey, "InstallDir", &folder))
        folder = NativePath(folder);
    else
        folder = dataFolder;
    // The separator is added so that callers can append "Languages/..." directly. An empty folder
    // stays empty, which leaves a relative path.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string GetString(const std::string& key, const std::string& fallback) {
    return ProcessTable().Get(key, fallback);
}

const LanguageTable& GetLanguageTable() {
    return ProcessTable();
}
