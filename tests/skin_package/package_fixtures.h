#pragma once
// The packages of make_packages.py, written into a test's folder.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// Writes the packages into folder (created); false when the script failed.
inline bool MakeSkinPackages(const std::filesystem::path& folder) {
    const std::string command = "python3 '" NIMBRELLE_SOURCE_DIR
                                "/tests/skin_package/make_packages.py' '" +
                                folder.string() + "'";
    return std::system(command.c_str()) == 0;
}

}  // namespace testsupport
