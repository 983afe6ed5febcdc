#pragma once
// The weather services' web sites as the report names and opens them.
#include <string>

struct ServiceLink {
    std::string text;     // the line shown; empty for a service without a known site
    std::string address;  // opened when the line is tapped
};

// The link of a provider (its ProviderName). The live services carry the attribution their
// licences ask for; the others read "according data from <domain>".
ServiceLink ServiceLinkOf(const std::string& providerName);
