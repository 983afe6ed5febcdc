// A skin package from the maker's gallery: download, safe unpack, registration.
#include "app/orvella.h"

std::string COrvella::InstallSkinPackage(const std::string&) {
    return {};
}
