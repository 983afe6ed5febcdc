#pragma once
// The languages the user can choose: the files "Languages/lang<Name>.txt" of the language folder
// (InstallDir when set, else the folder holding the program's data), listed by <Name>, sorted.
#include <string>
#include <vector>

std::vector<std::string> ListLanguages(const std::string& dataFolder);
