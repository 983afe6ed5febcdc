#pragma once
// The language of the process: every text the user reads is looked up by key with its English
// text given at the place of use, e.g. GetString("menuExit", "Exit").
#include <string>

#include "skin/language_table.h"

// (Re)builds the process's table from <folder>Languages/lang<Language>.txt, where Language is
// the "Language" setting (written from the user's locale when missing) and folder the
// "InstallDir" setting or else the program's data folder (the installed layout's, which holds
// Languages/). Every failure leaves the table empty, so every lookup gives its English default.
void LoadLanguage();
// The same with an explicit data folder, used when "InstallDir" is not set.
void LoadLanguage(const std::string& dataFolder);

// The folder that holds Languages/: the "InstallDir" setting, else dataFolder; ends in "/".
std::string LanguageFolder(const std::string& dataFolder);
// The process table's text for key, or fallback when the key is missing or its text empty.
std::string GetString(const std::string& key, const std::string& fallback);

// The process's table (empty before LoadLanguage).
const LanguageTable& GetLanguageTable();
