/*
 * Picks a service's base address from the environment or the default.
 */
#include "providers/site_address.h"

#include <cstdlib>

std::string SiteAddress(const char* environmentName, const char* defaultAddress) {
    const char* value = environmentName ? std::getenv(environmentName) : nullptr;
    std::string address = value && *value ? value : defaultAddress;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}
