#pragma once
// The address of a weather service: the build's default, or the environment variable
// NIMBRELLE_SITE_<PROVIDER> when it is set (a base URL such as http://127.0.0.1:8123). The
// result has no trailing "/".
#include <string>

std::string SiteAddress(const char* environmentName, const char* defaultAddress);
